#include "window_layer/dispatch.h"

#include <cstdio>
#include <new>
#include <utility>

#include "core/message_sink.h"
#include "window_layer/application_names.h"

namespace {

TExceptionEvent& Hook() {
  static TExceptionEvent hook;
  return hook;
}

// The one place that calls the hook.
void Report(TObject* sender, const Exception& failure) noexcept {
  try {
    // A copy, so that a hook that replaces itself while it runs stays alive.
    if (const TExceptionEvent hook = Hook()) {
      hook(sender, failure);
    } else {
      ShowMessageBox(failure.Message(), ApplicationTitle(), MB_ICONERROR);
    }
  } catch (...) {
    std::fputs("zelmarin: the failure hook failed\n", stderr);
  }
}

}  // namespace

TExceptionEvent SetFailureHook(TExceptionEvent hook) {
  TExceptionEvent previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

bool Dispatch(TObject* sender, const std::function<void()>& handler) noexcept {
  try {
    try {
      handler();
      return true;
    } catch (const Exception& failure) {
      Report(sender, failure);
    } catch (const std::bad_alloc&) {
      Report(sender, Exception("EOutOfMemory", "Out of memory"));
    } catch (const std::exception& failure) {
      Report(sender, Exception("Exception", failure.what()));
    } catch (...) {
      Report(sender, Exception("Exception", "Unknown failure"));
    }
  } catch (...) {
    // Only the making of the report itself can get here (memory exhausted).
    std::fputs("zelmarin: a failure could not be reported\n", stderr);
  }
  return false;
}
