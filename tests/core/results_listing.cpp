// The core's results for a fixed sequence of pseudo-random arguments, one line each, so
// that two builds of the core (Linux and Windows) can be held against each other:
//   core_results_listing COUNT                writes the first COUNT lines
//   core_results_listing --compare < REFERENCE  writes as many lines as REFERENCE holds and
//                                               compares them with it: prints the first
//                                               lines that differ, fails if any does
// A line: the argument x (20 hex digits), FormatNumber(x), ParseNumber of that text
// (bits), the four angle functions of the text in radians and in degrees, RootText,
// SquareText, ReciprocalText, LnText and LgText of it, ApplyOperator of x and a second
// argument y for + - * / % (bits), RaisePower of the two rounded to doubles, and the
// sine, cosine, tangent and e^x of x beneath them (bits). A failure is written as its
// class name, a message box as its flags and the length of its text.
// Every field is the same on every system only if the arithmetic, the reduction of the
// angles and the run-time functions beneath give the same bits.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "core/c_runtime.h"
#include "core/calc_core.h"
#include "tests/core/core_test_support.h"

namespace {

// xorshift64: the same sequence from every compiler and library.
std::uint64_t state = 88172645463325252ULL;
std::uint64_t Next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

// A random significand and sign, the exponent mostly near 1 (where the functions' results
// are finite and their texts carry all their digits), sometimes anywhere in the range.
long double Argument() {
  const std::uint64_t significand = Next() | (std::uint64_t{1} << 63);
  const std::uint64_t draw = Next();
  const int spread[] = {70, 200, 2000, 32765, 8};
  const int width = spread[draw % 5];
  const int exponent = width == 32765 ? 1 + static_cast<int>((draw >> 8) % 32765)
                                      : 16383 - width / 7 + static_cast<int>((draw >> 8) % width);
  return core_test::ExtendedFromFields(static_cast<std::uint16_t>(exponent | (((draw >> 40) & 1) << 15)), significand);
}

std::string boxes;

std::string Outcome(const std::function<std::string()>& compute) {
  boxes.clear();
  std::string result;
  try {
    result = compute();
  } catch (const Exception& failure) {
    result = '!';
    result += failure.ClassName();
  }
  return result + boxes;
}

std::string Line() {
  const long double x = Argument();
  const long double y = Argument();
  const std::string text = Outcome([&] { return FormatNumber(x); });
  std::string line = core_test::BitsOf(x);
  auto add = [&line](const std::string& field) {
    line += ' ';
    line += field;
  };
  add(text);
  add(Outcome([&] { return core_test::BitsOf(ParseNumber(text)); }));
  for (bool degrees : {false, true}) {
    AngleInDegrees = degrees;
    for (auto function : {SinText, CosText, TgText, CtgText}) add(Outcome([&] { return function(text); }));
  }
  AngleInDegrees = false;
  for (auto function : {RootText, SquareText, ReciprocalText, LnText, LgText}) {
    add(Outcome([&] { return function(text); }));
  }
  for (char op : {'+', '-', '*', '/', '%'}) {
    add(Outcome([&] {
      bool flag = false;
      return core_test::BitsOf(ApplyOperator(op, flag, x, y));
    }));
  }
  // The exponent scaled down, so that some powers stay finite.
  add(Outcome([&] { return FormatNumber(RaisePower(RoundToDouble(x), RoundToDouble(y * 1e-3L))); }));
  // The run-time functions beneath, to the bit (the texts above show 15 digits of them).
  for (auto function : {c_runtime::Sin, c_runtime::Cos, c_runtime::Tan, c_runtime::Exp})
    add(core_test::BitsOf(function(x)));
  return line;
}

// The fields of two lines that differ, by name.
std::string Differences(const std::string& expected, const std::string& line) {
  static const char* const kNames[] = {
      "x",           "FormatNumber", "ParseNumber", "SinText",     "CosText",  "TgText",     "CtgText",
      "SinText deg", "CosText deg",  "TgText deg",  "CtgText deg", "RootText", "SquareText", "ReciprocalText",
      "LnText",      "LgText",       "x + y",       "x - y",       "x * y",    "x / y",      "x % y",
      "RaisePower",  "sin x",        "cos x",       "tan x",       "e^x"};
  auto fields = [](const std::string& text) {
    std::vector<std::string> result(1);
    for (char c : text) {
      if (c == ' ') {
        result.emplace_back();
      } else {
        result.back().push_back(c);
      }
    }
    return result;
  };
  const std::vector<std::string> a = fields(expected), b = fields(line);
  std::string report = "  of x = " + b[0];
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "(none)", right = i < b.size() ? b[i] : "(none)";
    if (left == right) continue;
    report += "\n  ";
    report += i < std::size(kNames) ? kNames[i] : "field";
    report += ": reference " + left + ", here " + right;
  }
  return report;
}

}  // namespace

int main(int argc, char** argv) {
  const bool compare = argc == 2 && std::strcmp(argv[1], "--compare") == 0;
  const long count = argc == 2 && !compare ? std::strtol(argv[1], nullptr, 10) : 0;
  if (!compare && count <= 0) {
    std::fprintf(stderr, "usage: %s COUNT | --compare < REFERENCE\n", argv[0]);
    return 2;
  }
  SetMessageSink([](const std::string& message, const std::string&, unsigned flags) {
    char box[32];
    std::snprintf(box, sizeof box, "[0x%X:%zu]", flags, message.size());
    boxes += box;
  });
  if (!compare) {
    for (long i = 0; i < count; ++i) std::cout << Line() << '\n';
    return 0;
  }
  long lines = 0;
  int differing = 0;
  for (std::string expected; std::getline(std::cin, expected);) {
    if (!expected.empty() && expected.back() == '\r') expected.pop_back();
    const std::string line = Line();
    ++lines;
    if (expected != line && ++differing <= 5) {
      std::cout << "line " << lines << ":\n" << Differences(expected, line) << '\n';
    }
  }
  std::cout << differing << " of " << lines << " lines differ\n";
  return differing == 0 && lines > 0 ? 0 : 1;
}
