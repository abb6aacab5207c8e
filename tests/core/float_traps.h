#pragma once
// Floating-point traps for the tests that check the core under a caller who enabled
// them: glibc's feenableexcept family where it exists, the x87 control word and SSE's
// MXCSR directly elsewhere (the Windows run time has no such calls). Masks use the FE_
// bits, which on x86 are the exception bits of both units.

#include <cfenv>

namespace float_traps {

#if defined(__GLIBC__)

inline void Enable(int faults) { feenableexcept(faults); }
inline void DisableAll() { fedisableexcept(FE_ALL_EXCEPT); }
inline int Enabled() { return fegetexcept(); }

#else

inline void SetMasked(int masked) {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>((control & ~0x3F) | (masked & 0x3F));
  asm volatile("fldcw %0" : : "m"(control));
  unsigned mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr = (mxcsr & ~(0x3Fu << 7)) | (static_cast<unsigned>(masked & 0x3F) << 7);
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}
// The traps enabled in both units alike, as FE_ bits.
inline int Enabled() {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  unsigned mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return (~control & 0x3F & FE_ALL_EXCEPT) | (~(mxcsr >> 7) & 0x3F & FE_ALL_EXCEPT);
}
inline void Enable(int faults) { SetMasked(0x3F & ~(Enabled() | faults)); }
inline void DisableAll() { SetMasked(0x3F); }

#endif

}  // namespace float_traps
