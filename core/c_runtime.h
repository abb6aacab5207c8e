#pragma once
// The pieces of the C run time whose results the calculator's texts depend on, the same
// bit for bit on every platform it is built for. Internal to the core.
//
// On Linux they are glibc's own: strtold and "%Le" on a "C" locale object, sinl, cosl,
// tanl, expl. The Windows run time (mingw-w64 over msvcrt) differs in each of them: its
// conversions follow the process locale and it has no locale objects for long double;
// its sinl, cosl and tanl are the bare x87 instructions, whose built-in reduction by a
// 66-bit pi goes wrong near the multiples of pi/2 and for large arguments; its expl does
// not raise the overflow flag. There the functions below are the core's own (namespace
// portable), which are also built, and checked against glibc, on Linux.

#include <cstddef>

namespace c_runtime {

// strtold of a plain C number text, "-ddd.ddde-ddd" ('-', the exponent and the digits on
// either side of the '.' optional), read with '.' whatever the process locale.
long double ReadDecimal(const char* cText);

// snprintf "%.17Le" of a non-negative finite value: "d.ddddddddddddddddde+X", written
// with '.' whatever the process locale.
void WriteScientific18(char* out, std::size_t size, long double magnitude);

// Whether any floating-point trap is enabled, in the x87 unit or in SSE.
bool TrapsEnabled();

// sinl, cosl, tanl, expl.
long double Sin(long double x);
long double Cos(long double x);
long double Tan(long double x);
long double Exp(long double x);

namespace portable {

// The argument reduced by the nearest multiple of pi/2: x = n * pi/2 + (hi + lo), with
// |hi + lo| <= pi/4 and |lo| below one unit of hi's last place; the quadrant n mod 4 is
// returned. Exact for every finite extended x: the multiple is taken from 2/pi to 16768
// bits (two_over_pi.h), with integer arithmetic.
int ReduceByHalfPi(long double x, long double& hi, long double& lo);

// Sine, cosine and tangent: the exact reduction, then Taylor series of the reduced
// argument carried in two extended parts, rounded once at the end. They agree with
// glibc's to the bit in about 97 results of 100 (the tangent in about 86); where they
// differ, by one unit of the last place (two for the tangent), glibc's is mostly the
// one further from the exact value.
long double Sin(long double x);
long double Cos(long double x);
long double Tan(long double x);

// e^x as glibc's x86-64 expl forms it: x * log2(e) split into a whole and a fraction,
// the fraction carried with log2(e) in two parts, then f2xm1 and fscale. The same
// instructions in the same order give the same bits; a result beyond the extended range
// raises the overflow flag (fscale's), one below it the underflow flag.
long double Exp(long double x);

}  // namespace portable

}  // namespace c_runtime
