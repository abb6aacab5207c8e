#pragma once
// Fault detection for the core's extended (x87) arithmetic. Internal to the core.
//
// The calculator reports three faults of its arithmetic: invalid operation (EInvalidOp),
// division by zero (EZeroDivide) and overflow (EOverflow). Denormal operands, underflow
// and loss of precision stay silent. Floating-point traps are never enabled (the window
// library does not survive them): every fault stays masked, and a guarded computation
// instead clears the sticky exception flags, runs, and reads them back.
//
// The optimiser knows nothing of the flags, so the order is held by data flow through
// volatile asm statements, which GCC keeps in program order among themselves:
//   ClearFlags() -> Opaque(each operand) -> computation -> Opaque(result) -> PendingFaults()
// The operands pass an Opaque barrier after the clear, so the computation can be neither
// folded at compile time nor hoisted above the clear; its result passes one before the
// flags are read, so it cannot sink below the test. Flags left pending by earlier code
// never count: they are cleared first.
//
//   float_faults::Guarded([](long double a, long double b) { return a * b; }, x, y)
//   // x * y, or EOverflow when it leaves the extended range

namespace float_faults {

// Exception flag bits; the x87 status word and SSE's MXCSR use the same positions.
enum Fault : unsigned {
  kInvalid = 0x01,
  kDenormal = 0x02,
  kZeroDivide = 0x04,
  kOverflow = 0x08,
  kUnderflow = 0x10,
  kPrecision = 0x20,
};
inline constexpr unsigned kAllFlags = 0x3F;
// The faults that fail a computation.
inline constexpr unsigned kReported = kInvalid | kZeroDivide | kOverflow;

// Clears every pending exception flag of the x87 unit and of SSE. Masks, precision
// and rounding control stay as they are. fnclex costs a few cycles, where the standard
// feclearexcept stores and reloads the whole x87 environment; MXCSR is written only
// when a flag is set there, as the write costs more than the test. The clobber keeps
// the clear in its place among calls into the C library as well.
inline void ClearFlags() noexcept {
  asm volatile("fnclex" ::: "memory");
  unsigned mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  if ((mxcsr & kAllFlags) != 0) {
    mxcsr &= ~kAllFlags;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
  }
}

// Every exception flag now pending, of the x87 unit and of SSE together.
inline unsigned PendingFlags() noexcept {
  unsigned short status;
  unsigned mxcsr;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return (status | mxcsr) & kAllFlags;
}

// The reported faults now pending.
inline unsigned PendingFaults() noexcept { return PendingFlags() & kReported; }

// The reported faults now pending in the x87 unit alone: enough after a stretch of long
// double arithmetic that began with ClearFlags, and cheaper inside a loop.
inline unsigned PendingX87Faults() noexcept {
  unsigned short status;
  asm volatile("fnstsw %0" : "=am"(status));
  return status & kReported;
}

// Throws the failure of the first reported fault in `faults`, in the x87's order of
// priority: EInvalidOp, then EZeroDivide, then EOverflow. Returns when none is set.
void RaiseFaults(unsigned faults);

// The value itself, through a barrier the optimiser cannot see through or move across
// another volatile asm. Long doubles stay on the x87 stack; other types pass memory.
template <class T>
inline T Opaque(T value) noexcept {
  asm volatile("" : "+m"(value));
  return value;
}
inline long double Opaque(long double value) noexcept {
  asm volatile("" : "+t"(value));
  return value;
}

// The flags of each unit apart, as they are held now: what RestoreFlags puts back.
struct UnitFlags {
  unsigned short x87;  // the status word's six flags
  unsigned sse;        // MXCSR's six flags
  bool operator==(const UnitFlags&) const = default;
};
inline UnitFlags HeldFlags() noexcept {
  unsigned short status;
  unsigned mxcsr;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
  return {static_cast<unsigned short>(status & kAllFlags), mxcsr & kAllFlags};
}

// Sets the flags of both units to exactly `flags`; the rest of the x87 environment (the
// control word, the register tags) stays as it is now. fnstenv masks every x87 fault as
// it stores, and fldenv loads the stored control word back with the flags. The store, the
// change and the load are one asm statement: the environment holds the register tags,
// and a value the compiler pushed onto or popped off the x87 stack between a store and a
// load of its own would be lost (its register marked empty again) or left as garbage.
inline void RestoreFlags(UnitFlags flags) noexcept {
  struct {
    unsigned short control, reserved1, status, reserved2;
    unsigned char rest[20];
  } environment;
  const unsigned short x87 = flags.x87 & kAllFlags;
  asm volatile(
      "fnstenv %[environment]\n\t"
      "movw %[status_word], %%ax\n\t"
      "andw $0xFFC0, %%ax\n\t"
      "orw %[flags], %%ax\n\t"
      "movw %%ax, %[status_word]\n\t"
      "fldenv %[environment]"
      : [environment] "=m"(environment), [status_word] "+m"(environment.status)
      : [flags] "r"(x87)
      : "ax", "memory");
  unsigned mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
  mxcsr = (mxcsr & ~kAllFlags) | (flags.sse & kAllFlags);
  asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

// Every fault masked in both units for the life of the object, whatever traps the caller
// enabled; afterwards both control words and every flag of both units as they were
// before, the flags raised in between dropped. For calls into the C run time, which
// computes in both units.
class QuietFloatingPoint {
 public:
  QuietFloatingPoint() noexcept : flags_(HeldFlags()) {
    asm volatile("fnstcw %0" : "=m"(control_) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
    const unsigned short masked = control_ | kAllFlags;
    asm volatile("fldcw %0" : : "m"(masked) : "memory");
    const unsigned maskedSse = mxcsr_ | (kAllFlags << 7);
    asm volatile("ldmxcsr %0" : : "m"(maskedSse) : "memory");
  }
  ~QuietFloatingPoint() {
    // The flags first, with every fault still masked, then the caller's masks: a flag
    // of an enabled trap that was pending before traps at the caller's next x87
    // instruction, as it would have without the call.
    RestoreFlags(flags_);
    asm volatile("fldcw %0" : : "m"(control_) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(mxcsr_) : "memory");
  }
  QuietFloatingPoint(const QuietFloatingPoint&) = delete;
  QuietFloatingPoint& operator=(const QuietFloatingPoint&) = delete;

 private:
  UnitFlags flags_;
  unsigned short control_;
  unsigned mxcsr_;
};

// The x87's precision control at 64 bits (extended) for the life of the object, the
// caller's setting back after it. Threads start at 64 bits on Linux and in the first
// thread of a Windows program, but a thread made by CreateThread starts at 53, where
// every x87 sum, product, quotient and root would be rounded to a double's precision.
class ExtendedPrecision {
 public:
  ExtendedPrecision() noexcept {
    asm volatile("fnstcw %0" : "=m"(saved_));
    if ((saved_ & kPrecisionControl) != kPrecisionControl) {
      const unsigned short extended = saved_ | kPrecisionControl;
      asm volatile("fldcw %0" : : "m"(extended));
      changed_ = true;
    }
  }
  ~ExtendedPrecision() {
    if (changed_) asm volatile("fldcw %0" : : "m"(saved_));
  }
  ExtendedPrecision(const ExtendedPrecision&) = delete;
  ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

 private:
  static constexpr unsigned short kPrecisionControl = 0x300;  // 11: 64-bit significands
  unsigned short saved_;
  bool changed_ = false;
};

// compute(operands...) with the flags cleared before it and tested after it: the result,
// or the failure of the first reported fault (see RaiseFaults). `compute` must take
// everything it computes from as operands, not from captures, so that the barriers cover
// it; it must not call out to code that does floating-point work of its own (a message
// box), whose flags would count. It runs at the x87's extended precision, whatever the
// thread's own setting (ExtendedPrecision).
template <class Compute, class... Operands>
inline auto Guarded(Compute compute, Operands... operands) {
  const ExtendedPrecision precision;
  ClearFlags();
  ((operands = Opaque(operands)), ...);
  auto result = compute(operands...);
  result = Opaque(result);
  RaiseFaults(PendingFaults());
  return result;
}

// ---- x87 operations whose exact rounding the calculator's results depend on ----

// The square root, correctly rounded to extended; invalid for a negative value.
inline long double Sqrt(long double x) noexcept {
  asm("fsqrt" : "+t"(x));
  return x;
}

// The natural logarithm as ln 2 * log2 x in one fyl2x step. Zero or -0 raise the
// division-by-zero fault (result -INF); a negative value raises the invalid fault.
inline long double Ln(long double x) noexcept {
  long double ln2;
  asm("fldln2" : "=t"(ln2));
  long double result;
  asm("fyl2x" : "=t"(result) : "0"(x), "u"(ln2) : "st(1)");
  return result;
}

// Rounds to the nearest 64-bit signed integer under the current rounding mode (ties to
// even by default). Out of range (2^63 or more in magnitude, or NaN): the invalid fault,
// and the result is the integer indefinite, INT64_MIN.
inline long long RoundToInt64(long double x) noexcept {
  long long result;
  asm("fistpll %0" : "=m"(result) : "t"(x) : "st");
  return result;
}

}  // namespace float_faults
