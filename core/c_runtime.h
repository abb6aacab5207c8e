#pragma once
// The pieces of the C run time whose results the calculator's texts depend on, the same
// bit for bit on every platform it is built for. Internal to the core.
//
// Sine, cosine and tangent are the core's own on every platform (namespace portable):
// correctly rounded, where the run times' are not (glibc's sinl, cosl and tanl miss the
// nearest value in a few results of a hundred, mingw-w64's are the bare x87
// instructions, whose reduction by a 66-bit pi goes wrong near the multiples of pi/2 and
// for large arguments). The rest is glibc's own on Linux: strtold and "%Le" on a "C"
// locale object, expl. The Windows run time (mingw-w64 over msvcrt) differs there too:
// its conversions follow the process locale and it has no locale objects for long
// double, and its expl does not raise the overflow flag; there the core has its own
// conversions around mingw's and its own e^x (portable::Exp), which is also built, and
// checked against glibc's, on Linux.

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

// sin, cos and tan (portable::Sin, Cos and Tan everywhere); expl.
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

// Sine, cosine and tangent of the extended argument, correctly rounded (to nearest):
// the exact reduction, then Taylor series of the reduced argument in sums of two
// extended values, rounded once at the end. A result can miss the nearest value only
// where the exact value lies within about 2^-40 of a unit from the midpoint of two
// neighbours (none is known: 574 000 random arguments, each function, gave the nearest
// value). The arithmetic is the x87's at 64 bits, the same on every system.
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
