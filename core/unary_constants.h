#pragma once
// The constants of the one-argument functions, and the internal form of Factorial that
// counts its factors. Internal to the core; tests compare the constants' bit patterns
// (sign and exponent field, then the 64-bit significand with its explicit integer bit).

#include <cstdint>

namespace unary_constants {

// Below this magnitude the result of an angle function is taken as +0: the extended
// value nearest 2E-18 (2.0000000000000001431E-18), 0x3FC4 9392EE8E921D5D07.
inline constexpr long double kZeroThreshold = 2E-18L;

// The largest accepted tangent, 3E18 exactly: 0x403C A688906BD8B00000.
inline constexpr long double kTangentLimit = 3E18L;

// The largest accepted cotangent, 3E14 exactly: 0x402F 886C98B760000000.
inline constexpr long double kCotangentLimit = 3E14L;

// The extended value nearest pi: 0x4000 C90FDAA22168C235.
inline constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Degrees to radians, the extended value nearest pi/180 (0.017453292519943295474):
// 0x3FF9 8EFA351294E9C8AE.
inline constexpr long double kDegreeFactor = 0.0174532925199432957692369076848861271L;

// The base of the decimal logarithm, 10 exactly: 0x4002 A000000000000000.
inline constexpr long double kLgBase = 10.0L;

// The numerator of the reciprocals and the bound of the sign tests are held as 32-bit
// singles and widened where they are used.
inline constexpr float kOne = 1.0f;
inline constexpr float kSignBound = 0.0f;

// The digits that the Pi button appends to the 15 of the formatted pi.
inline constexpr char kPiMoreDigits[] = "323846";

// The count from which every factorial leaves the extended range: 1754! is the largest
// in range, so the product fails at this factor.
inline constexpr std::int32_t kFirstFailingFactor = 1755;

}  // namespace unary_constants

namespace unary_internal {

// Factorial(n), with `factorsTaken` set to the number of factors multiplied in, the
// failing one included: min(n, 1755) for n >= 1, 0 for n <= 0. It is set before a
// failure escapes.
long double CountedFactorial(std::int32_t n, std::int32_t& factorsTaken);

}  // namespace unary_internal
