/*
 * Turns a mask of fault bits into at most one exception.
 */
#include "core/float_faults.h"

#include "core/failures.h"

namespace float_faults {

void RaiseFaults(unsigned faults) {
  // Mask 0x09 (invalid and overflow) throws EInvalidOp alone.
  if (faults & kInvalid) throw EInvalidOp();
  if (faults & kZeroDivide) throw EZeroDivide();
  if (faults & kOverflow) throw EOverflow();
}

}  // namespace float_faults
