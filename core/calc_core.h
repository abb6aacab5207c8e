#pragma once
// The calculation core of the calculator: standard C++ only, no window code.
// Link the library target `zelmarin_core` (CMake: zelmarin::core) and include this header.
// All texts in and out are Windows-1251 (core/cp1251.h converts); values are long double
// (the 80-bit extended format on x86-64).

#include "core/cp1251.h"
#include "core/failures.h"
#include "core/message_sink.h"
#include "core/number_text.h"
#include "core/operations.h"
#include "core/unary_functions.h"
