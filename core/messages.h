#pragma once
// Every text the core shows or fails with, each written once, as Windows-1251 bytes
// (escaped; the text itself stands above each). Internal to the core.
//
// A message box is its text, caption and flags together:
//   core_messages::Show(core_messages::kDivideByZero);
// The calculator's own failures carry the failure texts:
//   throw ERangeError(core_messages::kResultTooBigText);
// The messages of the run-time failures (conversion, arithmetic faults, range check)
// are the English ones of core/failures.cpp.

#include "core/message_sink.h"

namespace core_messages {

// ---- Captions ----

// "Ошибка ввода"
inline constexpr char kInputErrorCaption[] = "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2\xE2\xEE\xE4\xE0";
// "Ошибка значения"
inline constexpr char kValueErrorCaption[] = "\xCE\xF8\xE8\xE1\xEA\xE0 \xE7\xED\xE0\xF7\xE5\xED\xE8\xFF";
// "ОШИБКА В ЗАДАНИИ"
inline constexpr char kTaskErrorCaption[] = "\xCE\xD8\xC8\xC1\xCA\xC0 \xC2 \xC7\xC0\xC4\xC0\xCD\xC8\xC8";
// "ОШИБКА!!!"
inline constexpr char kDivideByZeroCaption[] = "\xCE\xD8\xC8\xC1\xCA\xC0!!!";
// "Недопустимый аргумент функции"
inline constexpr char kBadArgumentCaption[] =
    "\xCD\xE5\xE4\xEE\xEF\xF3\xF1\xF2\xE8\xEC\xFB\xE9 \xE0\xF0\xE3\xF3\xEC\xE5\xED\xF2 "
    "\xF4\xF3\xED\xEA\xF6\xE8\xE8";

// ---- Message boxes ----

// One box as the core shows it.
struct Box {
  const char* text;
  const char* caption;
  unsigned flags;
};

inline void Show(const Box& box) { ShowMessageBox(box.text, box.caption, box.flags); }

// The boxes of a wrong task (a division by zero, a function outside its domain) stay on
// top of every window.
inline constexpr unsigned kTaskErrorFlags = MB_SYSTEMMODAL | MB_ICONWARNING;  // 0x1030

// The entry checks.
// "Ну и что мне всунули ???"
inline constexpr Box kUnfitCharacter{"\xCD\xF3 \xE8 \xF7\xF2\xEE \xEC\xED\xE5 \xE2\xF1\xF3\xED\xF3\xEB\xE8 ???",
                                     kInputErrorCaption, MB_ICONERROR};
// "Число хочу! А это что?"
inline constexpr Box kTooManyMarks{"\xD7\xE8\xF1\xEB\xEE \xF5\xEE\xF7\xF3! \xC0 \xFD\xF2\xEE \xF7\xF2\xEE?",
                                   kInputErrorCaption, MB_ICONERROR};
// "Исправьте, пожалуйста, положение знака "минус""
inline constexpr Box kMinusPlace{
    "\xC8\xF1\xEF\xF0\xE0\xE2\xFC\xF2\xE5, \xEF\xEE\xE6\xE0\xEB\xF3\xE9\xF1\xF2\xE0, "
    "\xEF\xEE\xEB\xEE\xE6\xE5\xED\xE8\xE5 \xE7\xED\xE0\xEA\xE0 \"\xEC\xE8\xED\xF3\xF1\"",
    kInputErrorCaption, MB_ICONERROR};
// "Не хватает данных!"
inline constexpr Box kNoData{"\xCD\xE5 \xF5\xE2\xE0\xF2\xE0\xE5\xF2 \xE4\xE0\xED\xED\xFB\xF5!", kInputErrorCaption,
                             MB_ICONERROR};
// The operations and text functions.
// "Только без комплексов!!!"
inline constexpr Box kNoComplex{"\xD2\xEE\xEB\xFC\xEA\xEE \xE1\xE5\xE7 \xEA\xEE\xEC\xEF\xEB\xE5\xEA\xF1\xEE\xE2!!!",
                                kValueErrorCaption, MB_ICONERROR};
// "Делить на 0 нельзя !!!"
inline constexpr Box kDivideByZero{"\xC4\xE5\xEB\xE8\xF2\xFC \xED\xE0 0 \xED\xE5\xEB\xFC\xE7\xFF !!!",
                                   kDivideByZeroCaption, kTaskErrorFlags};
// "n - только положительное целое число"
inline constexpr Box kNotNatural{
    "n - \xF2\xEE\xEB\xFC\xEA\xEE \xEF\xEE\xEB\xEE\xE6\xE8\xF2\xE5\xEB\xFC\xED\xEE\xE5 "
    "\xF6\xE5\xEB\xEE\xE5 \xF7\xE8\xF1\xEB\xEE",
    kTaskErrorCaption, kTaskErrorFlags};
// "Логарифм отрицательного числа"
inline constexpr Box kNegativeLog{
    "\xCB\xEE\xE3\xE0\xF0\xE8\xF4\xEC \xEE\xF2\xF0\xE8\xF6\xE0\xF2\xE5\xEB\xFC\xED\xEE\xE3\xEE "
    "\xF7\xE8\xF1\xEB\xE0",
    kTaskErrorCaption, kTaskErrorFlags};
// "Результат - неопределённое значение"
inline constexpr Box kUndefined{
    "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2 - "
    "\xED\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xB8\xED\xED\xEE\xE5 \xE7\xED\xE0\xF7\xE5\xED\xE8\xE5",
    kBadArgumentCaption, kTaskErrorFlags};

// ---- Messages of the calculator's own failures ----

// "Результат = до фига"
inline constexpr char kResultTooBigText[] = "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2 = \xE4\xEE \xF4\xE8\xE3\xE0";
// "Результат - бесконечное значение"
inline constexpr char kInfiniteResultText[] =
    "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2 - \xE1\xE5\xF1\xEA\xEE\xED\xE5\xF7\xED\xEE\xE5 "
    "\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5";
// "Не могу подсчитать в уме"
inline constexpr char kCannotComputeText[] =
    "\xCD\xE5 \xEC\xEE\xE3\xF3 \xEF\xEE\xE4\xF1\xF7\xE8\xF2\xE0\xF2\xFC \xE2 \xF3\xEC\xE5";
// "Результат - ну, очень много"
inline constexpr char kFarTooMuchText[] =
    "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2 - \xED\xF3, \xEE\xF7\xE5\xED\xFC \xEC\xED\xEE\xE3\xEE";
// "Сумасшедшая цифра получается !"
inline constexpr char kCrazyNumberText[] =
    "\xD1\xF3\xEC\xE0\xF1\xF8\xE5\xE4\xF8\xE0\xFF \xF6\xE8\xF4\xF0\xE0 "
    "\xEF\xEE\xEB\xF3\xF7\xE0\xE5\xF2\xF1\xFF !";

}  // namespace core_messages
