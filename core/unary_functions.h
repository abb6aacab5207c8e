#pragma once
// The one-argument functions of the extra functions panel. Each takes a field's text
// and returns the text the field is to hold afterwards: the result, the input
// unchanged, or the empty text (see each function). Input errors are answered with a
// message box; arithmetic faults escape as failures (core/failures.h).

#include <cstdint>
#include <string>

// The unit of the angle functions' argument: false radians (the start value), true
// degrees. Read at each call; the main window's calculator state keeps it here.
extern bool AngleInDegrees;

std::string RootText(const std::string& text);        // "2,25" -> "1,5"
std::string SquareText(const std::string& text);      // "1,5" -> "2,25"
std::string ReciprocalText(const std::string& text);  // "4" -> "0,25"
std::string FactorialText(const std::string& text);   // "5" -> "120"
std::string LnText(const std::string& text);          // "1" -> "0"
std::string LgText(const std::string& text);          // "100" -> "2"
std::string SinText(const std::string& text);         // degrees: "30" -> "0,5"
std::string CosText(const std::string& text);         // degrees: "90" -> "0"
std::string TgText(const std::string& text);          // degrees: "45" -> "1"
std::string CtgText(const std::string& text);         // degrees: "90" -> "0"

// n! for n >= 0 (a negative n gives 1, as 0 does), built from the bottom up; ERangeError
// "Сумасшедшая цифра получается !" from 1755 on, after at most 1755 factors.
//   Factorial(5) == 120
long double Factorial(std::int32_t n);

// The text the Pi button enters: "3,14159265358979323846".
std::string PiEntryText();
