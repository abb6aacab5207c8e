#pragma once
// The one way in which the core shows a message box. The application installs the
// window system's message box; tests and outside programs install a recorder.
// Text and caption are Windows-1251 text (see core/cp1251.h to convert).
//
//   SetMessageSink([&](const std::string& text, const std::string& caption, unsigned flags) {
//     boxes.push_back({text, caption, flags});
//   });
//
// A sink returns when the user has closed the box; a single OK button, the answer is
// not used. A sink may throw (a failure of the box itself); the core treats that as a
// failure raised at the point where the box was shown.

#include <functional>
#include <string>

// Message-box flags, as the calculator names them.
enum MessageBoxFlags : unsigned {
  MB_OK = 0x0,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_SYSTEMMODAL = 0x1000,
};

using MessageSink = std::function<void(const std::string& text, const std::string& caption, unsigned flags)>;

// Installs `sink` and returns the one it replaces. An empty sink restores the default,
// which writes "caption: text" to standard error.
MessageSink SetMessageSink(MessageSink sink);

// Shows one box through the installed sink.
void ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);
