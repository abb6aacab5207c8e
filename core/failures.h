#pragma once
// The failure kinds of the calculator. Every failure that leaves the core is an
// `Exception`: it carries the name of its kind and its message, both readable from
// this one base, so that the global error report can show "Kind: message".
// Messages are Windows-1251 text, like every text of the calculator.
//
//   try { ParseNumber("1.5"); }
//   catch (const Exception& e) {
//     e.ClassName();  // "EConvertError"
//     e.Message();    // "'1.5' is not a valid floating point value"
//   }

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  Exception(std::string className, std::string message);
  const std::string& ClassName() const noexcept { return className_; }
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string className_;
  std::string message_;
};

// ---- Failures of the run time (arithmetic faults, conversions, integer checks) ----

// A text that is no number: "'<text>' is not a valid floating point value".
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string message);
  // The failure for `text`, with the text (blanks included) in the message.
  static EConvertError ForText(const std::string& text);
};

// Floating-point division by zero, logarithm of zero: "Floating point division by zero".
class EZeroDivide : public Exception {
 public:
  EZeroDivide();
};

// A result beyond the extended range, or beyond the double range where a value is
// narrowed to double: "Floating point overflow".
class EOverflow : public Exception {
 public:
  EOverflow();
};

// Square root of a negative value, an integer conversion out of range:
// "Invalid floating point operation".
class EInvalidOp : public Exception {
 public:
  EInvalidOp();
};

// The run time's 32-bit or 8-bit range check on an integer: kind name "ERangeError",
// message "Range check error". Not the calculator's own `ERangeError` below.
class ERangeCheckError : public Exception {
 public:
  ERangeCheckError();
};

// A 32-bit integer addition or subtraction that overflows: "Integer overflow".
class EIntOverflow : public Exception {
 public:
  EIntOverflow();
};

// ---- The calculator's own failures ----

// A result out of range ("Результат = до фига", "Сумасшедшая цифра получается !").
// Kind name "ERangeError", the same as the run time's range check.
class ERangeError : public Exception {
 public:
  explicit ERangeError(std::string message);
};

// A power that cannot be formed ("Результат - бесконечное значение",
// "Не могу подсчитать в уме", "Результат - ну, очень много").
class EPowerException : public Exception {
 public:
  explicit EPowerException(std::string message);
};
