// The contracts the fuzzer holds the core to, each worked out from the functions'
// documented rules alone, not from their code. A finding (see harness.h) is:
//   - a failure that escapes and is not one of the kinds (and messages) declared for
//     that function;
//   - a message box that the function never shows, or more boxes than it shows;
//   - a result that breaks the function's contract: an entry check or an edit that
//     gives another answer than its rules, a text function that returns neither a
//     number text nor the text its contract names, a number text that does not read
//     back to itself.

#include "fuzz/contracts.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/calc_core.h"
#include "fuzz/harness.h"

namespace fuzz {

namespace {

// ---- The boxes and failures the functions are declared to show and raise ----

Box MakeBox(const char* utf8Text, const char* utf8Caption, unsigned flags) {
  return {Utf8ToCp1251(utf8Text), Utf8ToCp1251(utf8Caption), flags};
}

constexpr unsigned kTaskFlags = MB_SYSTEMMODAL | MB_ICONWARNING;  // 0x1030

const Box kUnfitBox = MakeBox("Ну и что мне всунули ???", "Ошибка ввода", MB_ICONERROR);
const Box kCountBox = MakeBox("Число хочу! А это что?", "Ошибка ввода", MB_ICONERROR);
const Box kMinusBox = MakeBox("Исправьте, пожалуйста, положение знака \"минус\"", "Ошибка ввода", MB_ICONERROR);
const Box kNoDataBox = MakeBox("Не хватает данных!", "Ошибка ввода", MB_ICONERROR);
const Box kNoComplexBox = MakeBox("Только без комплексов!!!", "Ошибка значения", MB_ICONERROR);
const Box kDivideBox = MakeBox("Делить на 0 нельзя !!!", "ОШИБКА!!!", kTaskFlags);
const Box kNotNaturalBox = MakeBox("n - только положительное целое число", "ОШИБКА В ЗАДАНИИ", kTaskFlags);
const Box kNegativeLogBox = MakeBox("Логарифм отрицательного числа", "ОШИБКА В ЗАДАНИИ", kTaskFlags);
const Box kUndefinedBox = MakeBox("Результат - неопределённое значение", "Недопустимый аргумент функции", kTaskFlags);

const Failure kRangeCheck{"ERangeError", "Range check error"};
const Failure kTooBig{"ERangeError", Utf8ToCp1251("Результат = до фига")};
const Failure kCrazyNumber{"ERangeError", Utf8ToCp1251("Сумасшедшая цифра получается !")};
const Failure kInvalidOp{"EInvalidOp", "Invalid floating point operation"};
const Failure kZeroDivide{"EZeroDivide", "Floating point division by zero"};

Failure ConvertFailure(const std::string& text) {
  return {"EConvertError", "'" + text + "' is not a valid floating point value"};
}

// ---- Number texts ----

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A text FormatNumber can write: "0", or [-]digits[,digits][E[-]digits] with no
// leading zero (but "0,..."), no trailing zero after the comma, at most 23 characters.
bool IsFormattedNumber(const std::string& s) {
  if (s == "0") return true;
  if (s.empty() || s.size() > 23) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  const std::size_t integerStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  const std::size_t integerDigits = i - integerStart;
  if (integerDigits == 0 || (integerDigits > 1 && s[integerStart] == '0')) return false;
  if (i < s.size() && s[i] == ',') {
    const std::size_t fractionStart = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == fractionStart || s[i - 1] == '0') return false;
  } else if (s[integerStart] == '0') {
    return false;  // "0" alone was taken above; "-0" is never written
  }
  if (i < s.size() && s[i] == 'E') {
    ++i;
    if (i < s.size() && s[i] == '-') ++i;
    const std::size_t exponentStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == exponentStart || (s[exponentStart] == '0')) return false;
  }
  return i == s.size();
}

// A number text written by the core must have FormatNumber's form and read back to
// itself. Texts at the bottom of the normal range may read back as a denormal, which is
// written "0", so those are exempt from the read-back.
void CheckNumberText(const char* function, const std::string& s) {
  if (!IsFormattedNumber(s)) Finding(function, "returned a text of no number form: " + s);
  long double value;
  try {
    value = ParseNumber(s);
  } catch (const Exception&) {
    Finding(function, "returned a number text that does not read: " + s);
  }
  if (std::fabs(value) < 4e-4932L) return;
  if (FormatNumber(value) != s) Finding(function, "a number text that reads back differently: " + s);
}

// What the reading rules of ParseNumber say of a text, worked out from the rules alone.
enum class Reading { Refused, Accepted, Either };

struct ReferenceReading {
  Reading reading = Reading::Refused;
  bool negative = false;
};

// The form of the text decides whether it is readable: leading blanks, at most one
// sign, digits with at most one comma (a comma alone will do), an optional exponent
// ('E' or 'e', an optional sign, digits taken until its value reaches 500), trailing blanks,
// and nothing after. A readable text is refused when its value overflows: with the leading
// digit at decimal place m (value in [10^(m-1), 10^m)), m <= 4932 always reads,
// m >= 4934 always overflows, m == 4933 lies on either side of the limit.
ReferenceReading ReadByRules(const std::string& text) {
  ReferenceReading ref;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ref.negative = text[i++] == '-';
  const std::size_t integerStart = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::size_t integerEnd = i;
  std::size_t fractionStart = i, fractionEnd = i;
  bool took = integerEnd > integerStart;
  if (i < n && text[i] == ',') {
    fractionStart = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    fractionEnd = i;
    took = true;
  }
  if (!took) return ref;
  long exponent = 0;
  bool exponentNegative = false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < n && IsDigit(text[i])) {
      exponent = exponent * 10 + (text[i++] - '0');
      if (exponent >= 500) break;
    }
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return ref;

  // The place of the leading non-zero digit.
  long place = 0;
  bool nonZero = false;
  for (std::size_t k = integerStart; k < integerEnd && !nonZero; ++k) {
    if (text[k] != '0') {
      nonZero = true;
      place = static_cast<long>(integerEnd - k);
    }
  }
  for (std::size_t k = fractionStart; k < fractionEnd && !nonZero; ++k) {
    if (text[k] != '0') {
      nonZero = true;
      place = -static_cast<long>(k - fractionStart);
    }
  }
  const long m = place + (exponentNegative ? -exponent : exponent);
  if (!nonZero || m <= 4932) {
    ref.reading = Reading::Accepted;
  } else {
    ref.reading = m >= 4934 ? Reading::Refused : Reading::Either;
  }
  return ref;
}

bool LacksDigitsByRules(const std::string& text) {
  for (char c : text) {
    if (IsDigit(c) || c == '.') return false;
  }
  return true;
}

constexpr std::size_t kCounted = 255;

}  // namespace

// ---- The functions under test ----

bool CheckParseNumber(const std::string& text) {
  const char* const name = "ParseNumber";
  long double value = 0;
  const Outcome outcome = Run(name, [&] {
    value = ParseNumber(text);
    return BitsOf(value);
  });
  ExpectBoxes(name, outcome, {});
  const ReferenceReading ref = ReadByRules(text);
  if (outcome.failed) {
    if (!(outcome.failure == ConvertFailure(text))) {
      Finding(name, "escaped " + outcome.failure.kind + ": " + outcome.failure.message);
    }
    if (ref.reading == Reading::Accepted) Finding(name, "refused a readable text");
    return false;
  }
  if (ref.reading == Reading::Refused) Finding(name, "read a text its rules refuse");
  if (!std::isfinite(value)) Finding(name, "read a value that is not finite");
  if (std::signbit(value) != ref.negative) Finding(name, "read the wrong sign");
  CheckNumberText("FormatNumber", FormatNumber(value));
  return true;
}

void CheckIsBadNumberText(const std::string& text) {
  const char* const name = "IsBadNumberText";
  const Outcome outcome = Run(name, [&] { return IsBadNumberText(text) ? "true" : "false"; });
  if (text.size() > kCounted) return ExpectFailure(name, outcome, kRangeCheck);
  ExpectNoFailure(name, outcome);
  const std::vector<Box>& boxes = outcome.boxes;
  if ((outcome.answer == "true") != !boxes.empty()) Finding(name, "the verdict and the boxes disagree");
  if (text.size() <= 1 && !boxes.empty()) Finding(name, "tested a text of one character or none");
  if (boxes.size() > 2) Finding(name, "more than two boxes");
  if (boxes.size() == 2 && !(boxes[0] == kUnfitBox)) Finding(name, "two boxes, the first not the unfit one");
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const bool known = (i == 0 && boxes[i] == kUnfitBox) || boxes[i] == kCountBox || boxes[i] == kMinusBox;
    if (!known) Finding(name, "a box it never shows: " + boxes[i].text);
  }
}

void CheckLacksDigits(const std::string& text) {
  const char* const name = "LacksDigits";
  const Outcome outcome = Run(name, [&] { return LacksDigits(text) ? "true" : "false"; });
  if (text.size() > kCounted) return ExpectFailure(name, outcome, kRangeCheck);
  ExpectNoFailure(name, outcome);
  const bool lacks = LacksDigitsByRules(text);
  if ((outcome.answer == "true") != lacks) Finding(name, "wrong verdict");
  ExpectBoxes(name, outcome, lacks ? std::vector<Box>{kNoDataBox} : std::vector<Box>{});
}

// An edit that looks for one character fails the range check when the first one stands
// beyond position 255, and otherwise gives `expected`, without a box.
void CheckEdit(const char* name, const Outcome& outcome, const std::string& text, char lookedFor,
               const std::string& expected) {
  ExpectBoxes(name, outcome, {});
  const std::size_t first = text.find(lookedFor);
  if (first != std::string::npos && first >= kCounted) return ExpectFailure(name, outcome, kRangeCheck);
  ExpectNoFailure(name, outcome);
  if (outcome.answer != expected) Finding(name, "gave " + outcome.answer + ", expected " + expected);
}

void CheckEdits(const std::string& text) {
  const Outcome comma = Run("AddDecimalComma", [&] { return AddDecimalComma(text); });
  const bool hasComma = text.find(',') != std::string::npos;
  CheckEdit("AddDecimalComma", comma, text, ',',
            hasComma       ? text
            : text.empty() ? "0,"
            : text == "-"  ? "-0,"
                           : text + ',');

  const Outcome sign = Run("ToggleSign", [&] { return ToggleSign(text); });
  CheckEdit("ToggleSign", sign, text, '-', !text.empty() && text[0] == '-' ? text.substr(1) : '-' + text);

  const char* const name = "ToggleExponentSign";
  const Outcome exponent = Run(name, [&] { return ToggleExponentSign(text); });
  if (text.size() > kCounted) return ExpectFailure(name, exponent, kRangeCheck);
  ExpectNoFailure(name, exponent);
  if (LacksDigitsByRules(text)) {
    ExpectBoxes(name, exponent, {kNoDataBox});
    if (exponent.answer != text) Finding(name, "changed a text without digits");
    return;
  }
  ExpectBoxes(name, exponent, {});
  const std::size_t e = text.find('E');
  std::string expected = text;
  if (e == std::string::npos) {
    expected += 'E';
  } else if (text.find('-', e) != std::string::npos) {
    expected.erase(e + 1, 1);
  } else {
    expected.insert(e + 1, 1, '-');
  }
  if (exponent.answer != expected) Finding(name, "gave " + exponent.answer + ", expected " + expected);
}

const std::vector<TextFunction>& TextFunctions() {
  // clang-format off
  static const std::vector<TextFunction> functions = {
      {"RootText", RootText, false, &kNoComplexBox, OnError::Empty, {kInvalidOp}},
      {"SquareText", SquareText, false, nullptr, OnError::Nothing, {kTooBig}},
      {"ReciprocalText", ReciprocalText, false, &kDivideBox, OnError::Empty, {}},
      {"FactorialText", FactorialText, false, &kNotNaturalBox, OnError::Input,
       {kRangeCheck, kInvalidOp, kCrazyNumber}},
      {"LnText", LnText, false, &kNegativeLogBox, OnError::Input, {kZeroDivide}},
      {"LgText", LgText, false, &kNegativeLogBox, OnError::Input, {kZeroDivide}},
      {"SinText", SinText, true, nullptr, OnError::Nothing, {}},
      {"CosText", CosText, true, nullptr, OnError::Nothing, {}},
      {"TgText", TgText, true, &kUndefinedBox, OnError::Input, {}},
      {"CtgText", CtgText, true, &kUndefinedBox, OnError::Input, {}},
  };
  // clang-format on
  return functions;
}

void CheckTextFunction(const TextFunction& f, const std::string& text, bool readable) {
  const char* const name = f.name;
  const Outcome outcome = Run(name, [&] { return f.function(text); });
  const bool isFactorial = f.function == FactorialText;
  // The common first step: the length check and the digit check of LacksDigits.
  if (text.size() > kCounted) return ExpectFailure(name, outcome, kRangeCheck);
  if (LacksDigitsByRules(text)) {
    ExpectNoFailure(name, outcome);
    ExpectBoxes(name, outcome, {kNoDataBox});
    if (outcome.answer != (isFactorial ? text : "")) Finding(name, "wrong text after the box of LacksDigits");
    return;
  }
  const bool refusedByRoot = f.function == RootText && text[0] == '-';
  if (!readable && !refusedByRoot) {
    return ExpectFailure(name, outcome, f.function == SquareText ? kTooBig : ConvertFailure(text));
  }
  if (outcome.failed) {
    bool declared = false;
    for (const Failure& allowed : f.failures) declared = declared || outcome.failure == allowed;
    if (!declared) Finding(name, "escaped " + outcome.failure.kind + ": " + outcome.failure.message);
    if (!outcome.boxes.empty()) Finding(name, "a box before the failure");
    return;
  }
  if (!outcome.boxes.empty()) {
    if (f.box == nullptr) Finding(name, "a box it never shows: " + outcome.boxes[0].text);
    ExpectBoxes(name, outcome, {*f.box});
    const std::string& expected = f.onError == OnError::Input ? text : std::string();
    if (outcome.answer != expected) Finding(name, "wrong text after its box");
    return;
  }
  if (refusedByRoot) Finding(name, "no box for a text that begins with '-'");
  CheckNumberText(name, outcome.answer);
}

}  // namespace fuzz
