#include "window_layer/dispatch.h"

#include <cstdio>
#include <new>

#include "window_layer/application.h"

bool Dispatch(TObject* sender, const std::function<void()>& handler) noexcept {
  try {
    try {
      handler();
      return true;
    } catch (const Exception& failure) {
      Application.HandleException(sender, failure);
    } catch (const std::bad_alloc&) {
      Application.HandleException(sender, Exception("EOutOfMemory", "Out of memory"));
    } catch (const std::exception& failure) {
      Application.HandleException(sender, Exception("Exception", failure.what()));
    } catch (...) {
      Application.HandleException(sender, Exception("Exception", "Unknown failure"));
    }
  } catch (...) {
    // Only the making of the report itself can get here (memory exhausted).
    std::fputs("zelmarin: a failure could not be reported\n", stderr);
  }
  return false;
}
