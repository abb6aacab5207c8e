#pragma once
// Helpers of the core's tests: a recording message sink, failures as (kind, message),
// the bit patterns of extended values, flags left pending by earlier code, and reading
// the tables in tests/core/data/ (ZELMARIN_TEST_DATA names that folder), and the boxes
// and failures the core is documented to show. The main() of the tests that run under
// a decimal-comma locale is comma_locale_main.cpp.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/cp1251.h"
#include "core/failures.h"
#include "core/message_sink.h"

namespace core_test {

// ---- Message boxes ----

struct Box {
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  unsigned flags;
  bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& box, std::ostream* os) {
  *os << "{\"" << box.text << "\" | \"" << box.caption << "\" | 0x" << std::hex << box.flags << std::dec << "}";
}

// The message of the failure that a throwing sink raises once it has recorded its box,
// as a failure of the box itself would.
inline const char kSinkFailureMessage[] = "the message box failed";

// Records every box the core shows (converted to UTF-8) and restores the previous sink.
// With throwAfterShow set, each box, once recorded, fails with
// EPowerException(kSinkFailureMessage). Take() hands over the boxes recorded so far.
class RecordingSink {
 public:
  RecordingSink()
      : previous_(SetMessageSink([this](const std::string& text, const std::string& caption, unsigned flags) {
          boxes.push_back({Cp1251ToUtf8(text), Cp1251ToUtf8(caption), flags});
          if (throwAfterShow) throw EPowerException(kSinkFailureMessage);
        })) {}
  ~RecordingSink() { SetMessageSink(std::move(previous_)); }
  RecordingSink(const RecordingSink&) = delete;
  RecordingSink& operator=(const RecordingSink&) = delete;

  std::vector<Box> Take() { return std::exchange(boxes, {}); }

  std::vector<Box> boxes;
  bool throwAfterShow = false;

 private:
  MessageSink previous_;
};

// ---- Failures ----

// A failure as the global error report shows it: "Kind: message", the message in UTF-8.
inline std::string Describe(const Exception& e) { return e.ClassName() + ": " + Cp1251ToUtf8(e.Message()); }

// ---- The documented boxes and failures ----

// The boxes of the entry checks.
inline const Box kUnfitBox{"Ну и что мне всунули ???", "Ошибка ввода", 0x10};
inline const Box kCountBox{"Число хочу! А это что?", "Ошибка ввода", 0x10};
inline const Box kMinusBox{"Исправьте, пожалуйста, положение знака \"минус\"", "Ошибка ввода", 0x10};
inline const Box kNoDataBox{"Не хватает данных!", "Ошибка ввода", 0x10};
// The boxes of the operations and text functions.
inline const Box kNoComplexBox{"Только без комплексов!!!", "Ошибка значения", 0x10};
inline const Box kDivideByZeroBox{"Делить на 0 нельзя !!!", "ОШИБКА!!!", 0x1030};
inline const Box kNotNaturalBox{"n - только положительное целое число", "ОШИБКА В ЗАДАНИИ", 0x1030};
inline const Box kNegativeLogBox{"Логарифм отрицательного числа", "ОШИБКА В ЗАДАНИИ", 0x1030};
inline const Box kUndefinedBox{"Результат - неопределённое значение", "Недопустимый аргумент функции", 0x1030};

// Escaping failures as "!" and Describe() write them.
inline const std::string kTooBig = "!ERangeError: Результат = до фига";
inline const std::string kCrazy = "!ERangeError: Сумасшедшая цифра получается !";
inline const std::string kRangeCheck = "!ERangeError: Range check error";
inline const std::string kInfinite = "!EPowerException: Результат - бесконечное значение";
inline const std::string kCannot = "!EPowerException: Не могу подсчитать в уме";
inline const std::string kFarTooMuch = "!EPowerException: Результат - ну, очень много";
inline const std::string kSinkFailed = std::string("!EPowerException: ") + kSinkFailureMessage;
inline const std::string kInvalidOpFailure = "!EInvalidOp: Invalid floating point operation";
inline const std::string kZeroDivideFailure = "!EZeroDivide: Floating point division by zero";
inline const std::string kOverflowFailure = "!EOverflow: Floating point overflow";

// ---- Extended values ----

// The 80-bit pattern as 20 upper-case hex digits: sign and exponent field, significand.
inline std::string BitsOf(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  char hex[21];
  for (int i = 0; i < 10; ++i) std::snprintf(hex + 2 * i, 3, "%02X", bytes[9 - i]);
  return std::string(hex, 20);
}

inline std::uint64_t HexToUint(const std::string& hex) {
  std::uint64_t value = 0;
  for (char c : hex) {
    const int digit = c <= '9' ? c - '0' : (c & ~0x20) - 'A' + 10;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

// The extended value of a sign and exponent field and a significand (integer bit included).
inline long double ExtendedFromFields(std::uint16_t signAndExponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The extended value of 20 hex digits (see BitsOf).
inline long double ExtendedFromBits(const std::string& hex) {
  return ExtendedFromFields(static_cast<std::uint16_t>(HexToUint(hex.substr(0, 4))), HexToUint(hex.substr(4, 16)));
}

// The double of 16 hex digits (its IEEE pattern).
inline double DoubleFromBits(const std::string& hex) {
  const std::uint64_t bits = HexToUint(hex);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// ---- Flags left pending ----

// Raises every exception flag of the x87 unit and of SSE, as earlier code may have left
// them, without enabling any trap.
inline void RaiseEveryFlag() {
  unsigned char environment[28];
  asm volatile("fnstenv %0" : "=m"(environment));
  environment[4] |= 0x3F;  // the status word's six flags
  asm volatile("fldenv %0" : : "m"(environment));
  unsigned mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr |= 0x3F;
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

// ---- Tables in tests/core/data/ (for the tests built with ZELMARIN_TEST_DATA) ----
#ifdef ZELMARIN_TEST_DATA

struct TsvRow {
  int line;
  std::vector<std::string> cells;
};

// The rows of a tab-separated file of the test data folder; '#' lines are headers. A
// missing or empty file is a failure of the test that reads it.
inline std::vector<TsvRow> ReadTsv(const std::string& name) {
  std::vector<TsvRow> rows;
  std::ifstream in(std::string(ZELMARIN_TEST_DATA) + "/" + name);
  EXPECT_TRUE(in.is_open()) << name;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    TsvRow row{number, {}};
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) row.cells.push_back(cell);
    rows.push_back(row);
  }
  EXPECT_FALSE(rows.empty()) << name;
  return rows;
}
#endif

// A text of the tables: bytes as themselves, "\xHH" for any byte, "\\" for '\'.
inline std::string UnescapeText(const std::string& escaped) {
  std::string text;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == '\\') {
      text += '\\';
      ++i;
    } else if (escaped[i] == '\\' && i + 3 < escaped.size() && escaped[i + 1] == 'x') {
      text += static_cast<char>(HexToUint(escaped.substr(i + 2, 2)));
      i += 3;
    } else {
      text += escaped[i];
    }
  }
  return text;
}

// The boxes of the tables: "(none)", or "text|caption|0xFLAGS" joined by "||".
inline std::vector<Box> ParseBoxes(const std::string& cell) {
  std::vector<Box> boxes;
  if (cell == "(none)") return boxes;
  std::size_t start = 0;
  while (start <= cell.size()) {
    std::size_t end = cell.find("||", start);
    if (end == std::string::npos) end = cell.size();
    const std::string one = cell.substr(start, end - start);
    const std::size_t bar1 = one.find('|');
    const std::size_t bar2 = one.rfind('|');
    boxes.push_back({one.substr(0, bar1), one.substr(bar1 + 1, bar2 - bar1 - 1),
                     static_cast<unsigned>(HexToUint(one.substr(bar2 + 3)))});
    start = end + 2;
  }
  return boxes;
}

// Whether the comma-separated setup cell names `word`.
inline bool SetupHas(const std::string& setup, const std::string& word) {
  std::stringstream words(setup);
  std::string one;
  while (std::getline(words, one, ',')) {
    if (one == word) return true;
  }
  return false;
}

}  // namespace core_test
