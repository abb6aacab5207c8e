// The fields of an 80-bit extended value, read from its bytes (x86-64: significand in
// bytes 0..7 with the explicit integer bit on top, sign and 15-bit exponent in bytes 8..9).
// For the core's own sources; not installed with the public headers.

#pragma once

#include <cstdint>
#include <cstring>

struct ExtendedFields {
  bool negative;
  int exponent;  // the 15-bit field: 0 for zeros and denormals, 0x7FFF for INF and NaN
  std::uint64_t significand;
};

inline ExtendedFields FieldsOf(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  ExtendedFields fields{};
  std::memcpy(&fields.significand, bytes, 8);
  const unsigned signAndExponent = bytes[8] | (unsigned(bytes[9]) << 8);
  fields.negative = (signAndExponent & 0x8000) != 0;
  fields.exponent = static_cast<int>(signAndExponent & 0x7FFF);
  return fields;
}
