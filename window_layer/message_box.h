#pragma once
// The application's message boxes. Texts and captions are Windows-1251; the flags are
// those of core/message_sink.h (MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING,
// MB_SYSTEMMODAL). Each box has a single OK button and returns when it is closed.
//
// MessageBox: the icon of the flags; the active form is the owner, so the box opens
// on top of it; modal for the application, and MB_SYSTEMMODAL keeps it above every
// other window too.
// ShowMessage: the plain dialog, no icon, the application title as caption, centred
// on the screen.
//
// The core's MessageSink is routed to MessageBox by TApplication::Initialize.
// Tests replace both with a recorder:
//   SetMessageBoxHandler([&](const std::string& text, const std::string& caption,
//                            unsigned flags, TMessageKind kind) { seen.push_back(...); });

#include <functional>
#include <string>

#include "core/message_sink.h"

enum class TMessageKind { MessageBox, PlainDialog };

using TMessageBoxHandler =
    std::function<void(const std::string& text, const std::string& caption, unsigned flags, TMessageKind kind)>;

// Installs `handler` for both kinds and returns the one it replaces; an empty handler
// restores the real dialogs.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);

// Returns IDOK (1).
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
void ShowMessage(const std::string& text);

constexpr int IDOK = 1;

// ---- Used by the layer itself ----
namespace layer {
// The back-end's boxes (qt/message_box.cpp, win32/message_box.cpp), shown when no handler
// stands in for them.
void RunMessageBox(const std::string& text, const std::string& caption, unsigned flags);
void RunPlainDialog(const std::string& text);
}  // namespace layer
