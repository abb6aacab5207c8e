#include "fuzz/harness.h"

#include <cstdio>
#include <utility>

namespace fuzz {

namespace {

std::vector<Box> shownBoxes;

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// The x87 environment as fnstenv stores it in 32-bit protected mode (28 bytes).
struct X87Environment {
  std::uint16_t control, unused1, status, unused2, tags, unused3;
  std::uint32_t instructionPointer;
  std::uint16_t codeSelector, opcode;
  std::uint32_t operandPointer;
  std::uint16_t operandSelector, unused4;
};

constexpr unsigned kAllFlags = 0x3F;

}  // namespace

void RecordBoxes() {
  SetMessageSink([](const std::string& text, const std::string& caption, unsigned flags) {
    shownBoxes.push_back({text, caption, flags});
  });
}

std::vector<Box> TakeBoxes() { return std::exchange(shownBoxes, {}); }

[[noreturn]] void Finding(const char* function, const std::string& what) {
  std::fprintf(stderr, "\nFINDING in %s: %s\n", function, Printable(what).c_str());
  __builtin_trap();
}

std::string BitsOf(long double value) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
  return std::string(reinterpret_cast<const char*>(bytes), 10);
}

std::uint64_t ControlSettings() {
  std::uint16_t control;
  unsigned mxcsr;
  asm volatile("fnstcw %0" : "=m"(control));
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return (std::uint64_t{control} << 32) | (mxcsr & ~kAllFlags);
}

void SetAllFlags(bool raised) {
  // Stored, changed and loaded in one asm statement, so that no x87 value the compiler
  // keeps on the register stack is pushed or popped in between (the environment holds
  // the register tags): raised, the six flags are set; cleared, the whole low byte (the
  // flags, the stack fault and the error summary).
  X87Environment environment;
  const std::uint16_t set = raised ? kAllFlags : 0, keep = raised ? 0xFFFF : 0xFF00;
  asm volatile(
      "fnstenv %[environment]\n\t"
      "movw %[status_word], %%ax\n\t"
      "andw %[keep], %%ax\n\t"
      "orw %[set], %%ax\n\t"
      "movw %%ax, %[status_word]\n\t"
      "fldenv %[environment]"
      : [environment] "=m"(environment), [status_word] "+m"(environment.status)
      : [keep] "r"(keep), [set] "r"(set)
      : "ax", "memory");
  unsigned mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr = raised ? (mxcsr | kAllFlags) : (mxcsr & ~kAllFlags);
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

void ExpectFailure(const char* function, const Outcome& outcome, const Failure& expected) {
  if (!outcome.failed) Finding(function, "expected the failure " + expected.kind + ": " + expected.message);
  if (!(outcome.failure == expected)) {
    Finding(function, "escaped " + outcome.failure.kind + ": " + outcome.failure.message + ", expected " +
                          expected.kind + ": " + expected.message);
  }
  if (!outcome.boxes.empty()) Finding(function, "a box before the failure");
}

void ExpectNoFailure(const char* function, const Outcome& outcome) {
  if (outcome.failed) {
    Finding(function, "escaped " + outcome.failure.kind + ": " + outcome.failure.message);
  }
}

void ExpectBoxes(const char* function, const Outcome& outcome, const std::vector<Box>& expected) {
  if (outcome.boxes != expected) {
    Finding(function, "shown " + std::to_string(outcome.boxes.size()) + " box(es), expected " +
                          std::to_string(expected.size()) +
                          (outcome.boxes.empty() ? "" : ", first: " + outcome.boxes[0].text));
  }
}

}  // namespace fuzz
