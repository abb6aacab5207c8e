// The entry checks (IsBadNumberText, LacksDigits) and the three text edits behind the
// keys that build a number (AddDecimalComma, ToggleSign, ToggleExponentSign).
//
// Positions and characters are counted in 8 bits, so these handle texts of up to 255
// characters: the checks refuse a longer text with the range-check failure before any
// box, the edits when the character they look for stands beyond position 255.

#include "core/failures.h"
#include "core/message_sink.h"
#include "core/number_text.h"

namespace {

constexpr std::size_t kLongestCountedText = 255;

// "Ошибка ввода"
constexpr const char* kInputErrorCaption = "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2\xE2\xEE\xE4\xE0";
// "Ну и что мне всунули ???"
constexpr const char* kUnfitCharacterText =
    "\xCD\xF3 \xE8 \xF7\xF2\xEE \xEC\xED\xE5 \xE2\xF1\xF3\xED\xF3\xEB\xE8 ???";
// "Число хочу! А это что?"
constexpr const char* kTooManyMarksText =
    "\xD7\xE8\xF1\xEB\xEE \xF5\xEE\xF7\xF3! \xC0 \xFD\xF2\xEE \xF7\xF2\xEE?";
// "Исправьте, пожалуйста, положение знака "минус""
constexpr const char* kMinusPlaceText =
    "\xC8\xF1\xEF\xF0\xE0\xE2\xFC\xF2\xE5, \xEF\xEE\xE6\xE0\xEB\xF3\xE9\xF1\xF2\xE0, "
    "\xEF\xEE\xEB\xEE\xE6\xE5\xED\xE8\xE5 \xE7\xED\xE0\xEA\xE0 \"\xEC\xE8\xED\xF3\xF1\"";
// "Не хватает данных!"
constexpr const char* kNoDataText = "\xCD\xE5 \xF5\xE2\xE0\xF2\xE0\xE5\xF2 \xE4\xE0\xED\xED\xFB\xF5!";

void ShowInputError(const char* text) { ShowMessageBox(text, kInputErrorCaption, MB_ICONERROR); }

void RequireCountedLength(const std::string& text) {
  if (text.size() > kLongestCountedText) throw ERangeCheckError();
}

// The index of the first `c`, which must stand within the first 255 characters;
// npos when there is none.
std::size_t FindCounted(const std::string& text, char c) {
  const std::size_t index = text.find(c);
  if (index != std::string::npos && index >= kLongestCountedText) throw ERangeCheckError();
  return index;
}

bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '-' || c == ',' || c == 'E'; }

}  // namespace

bool IsBadNumberText(const std::string& text) {
  RequireCountedLength(text);
  // 1. One character or none is never tested.
  if (text.size() <= 1) return false;

  // 2. Count commas and E's up to and including the first unfit character.
  bool bad = false;
  int commas = 0;
  int exponents = 0;
  for (char c : text) {
    if (c == ',') ++commas;
    if (c == 'E') ++exponents;
    if (!IsNumberCharacter(c)) {
      bad = true;
      ShowInputError(kUnfitCharacterText);
      break;
    }
  }
  // 3. The counts.
  if (commas > 1 || exponents > 1) {
    ShowInputError(kTooManyMarksText);
    return true;
  }
  // 4. and 5. Only the first '-' is placed: in front of a counted 'E', else anywhere.
  // A counted 'E' lies within the visited characters, so text.find finds that one.
  const std::size_t searchedLength = exponents == 1 ? text.find('E') + 1 : text.size();
  const std::size_t minus = text.find('-');
  if (minus != std::string::npos && minus >= 1 && minus < searchedLength) {
    ShowInputError(kMinusPlaceText);
    return true;
  }
  return bad;
}

bool LacksDigits(const std::string& text) {
  RequireCountedLength(text);
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') return false;
  }
  ShowInputError(kNoDataText);
  return true;
}

std::string AddDecimalComma(const std::string& text) {
  if (FindCounted(text, ',') != std::string::npos) return text;
  if (text.empty()) return "0,";
  if (text == "-") return "-0,";
  return text + ',';
}

std::string ToggleSign(const std::string& text) {
  if (FindCounted(text, '-') == 0) return text.substr(1);
  return '-' + text;
}

std::string ToggleExponentSign(const std::string& text) {
  // 1. LacksDigits also refuses a text beyond 255 characters, so every position below
  // is a counted one.
  if (LacksDigits(text)) return text;
  std::string result = text;
  // 2. No 'E' yet: append one.
  const std::size_t e = result.find('E');
  if (e == std::string::npos) {
    result += 'E';
    return result;
  }
  // 3. A '-' anywhere from the 'E' on: the character right after the 'E' goes;
  // otherwise a '-' goes right after the 'E'.
  if (result.find('-', e) != std::string::npos) {
    result.erase(e + 1, 1);
  } else {
    result.insert(e + 1, 1, '-');
  }
  return result;
}
