#include "tests/core/bare_thread.h"

#if defined(_WIN32)
// Alone in its own source: <windows.h> defines MB_OK and the other message-box flags as
// macros, which the core's message_sink.h declares as names.
#include <windows.h>

#include <cstdlib>

void RunOnBareThread(void (*function)(void*), void* argument) {
  struct Call {
    void (*function)(void*);
    void* argument;
  } call{function, argument};
  auto start = [](void* c) -> DWORD {
    const Call& self = *static_cast<Call*>(c);
    self.function(self.argument);
    return 0;
  };
  HANDLE thread = CreateThread(nullptr, 0, start, &call, 0, nullptr);
  if (thread == nullptr) std::abort();
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

#else

#include <thread>

void RunOnBareThread(void (*function)(void*), void* argument) { std::thread(function, argument).join(); }

#endif
