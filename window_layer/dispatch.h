#pragma once
// The one dispatch point: every event handler of every form runs through Dispatch.
// A failure that escapes the handler ends the handler at that point and goes to the
// failure hook; it never unwinds into the window system, and the program goes on.
// Dispatch itself never fails; it tells whether the handler ran to its end.
//
//   SetFailureHook([&](TObject* sender, const Exception& e) { ... });
//
// Without a hook the failure's message is shown as a message box with the error icon,
// captioned with the application's title (through the core's message sink, which the
// application routes to its message box).

#include <functional>

#include "core/failures.h"

class TObject;

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// Installs `hook` and returns the one it replaces; an empty hook restores the message box.
TExceptionEvent SetFailureHook(TExceptionEvent hook);

bool Dispatch(TObject* sender, const std::function<void()>& handler) noexcept;
