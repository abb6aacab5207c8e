#pragma once
// The one dispatch point: every event handler of every form runs through Dispatch.
// A failure that escapes the handler ends the handler at that point and goes to the
// application's failure hook (TApplication::OnException); it never unwinds into the
// window system, and the program goes on. Dispatch itself never fails; it tells whether
// the handler ran to its end.

#include <functional>

class TObject;

bool Dispatch(TObject* sender, const std::function<void()>& handler) noexcept;
