// The entry checks (IsBadNumberText, LacksDigits) and the three text edits behind the
// keys that build a number (AddDecimalComma, ToggleSign, ToggleExponentSign).
//
// Positions and characters are counted in 8 bits, so these handle texts of up to 255
// characters: the checks refuse a longer text with the range-check failure before any
// box, the edits when the character they look for stands beyond position 255.

#include "core/failures.h"
#include "core/messages.h"
#include "core/number_text.h"

namespace {

constexpr std::size_t kLongestCountedText = 255;

using namespace core_messages;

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
      Show(kUnfitCharacter);
      break;
    }
  }
  // 3. The counts.
  if (commas > 1 || exponents > 1) {
    Show(kTooManyMarks);
    return true;
  }
  // 4. and 5. Only the first '-' is placed: in front of a counted 'E', else anywhere.
  // A counted 'E' lies within the visited characters, so text.find finds that one.
  const std::size_t searchedLength = exponents == 1 ? text.find('E') + 1 : text.size();
  const std::size_t minus = text.find('-');
  if (minus != std::string::npos && minus >= 1 && minus < searchedLength) {
    Show(kMinusPlace);
    return true;
  }
  return bad;
}

bool LacksDigits(const std::string& text) {
  RequireCountedLength(text);
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') return false;
  }
  Show(kNoData);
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
