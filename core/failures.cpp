/*
 * Each constructor hands its kind name and message to the Exception base, which stores both, so a
 * handler catching that base can report any kind.
 */
#include "core/failures.h"

#include <utility>

Exception::Exception(std::string className, std::string message)
    : className_(std::move(className)), message_(std::move(message)) {}

EConvertError::EConvertError(std::string message) : Exception("EConvertError", std::move(message)) {}

EConvertError EConvertError::ForText(const std::string& text) {
  // The text goes in unaltered, so an empty one gives '' before the words.
  return EConvertError("'" + text + "' is not a valid floating point value");
}

EZeroDivide::EZeroDivide() : Exception("EZeroDivide", "Floating point division by zero") {}

EOverflow::EOverflow() : Exception("EOverflow", "Floating point overflow") {}

EInvalidOp::EInvalidOp() : Exception("EInvalidOp", "Invalid floating point operation") {}

// Same kind name as ERangeError below, so only the C++ type tells the two apart, not ClassName().
ERangeCheckError::ERangeCheckError() : Exception("ERangeError", "Range check error") {}

EIntOverflow::EIntOverflow() : Exception("EIntOverflow", "Integer overflow") {}

ERangeError::ERangeError(std::string message) : Exception("ERangeError", std::move(message)) {}

EPowerException::EPowerException(std::string message) : Exception("EPowerException", std::move(message)) {}
