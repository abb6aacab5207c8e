#pragma once
// The shell's "open": a web address or a "mailto:" address is handed to the desktop's
// URL opener. Only the verb "open" is understood; the result is 33 when the desktop
// took the request, else 2 (the caller may ignore it).
//   ShellExecute(form, "open", "mailto:someone@example.org", "", "", SW_HIDE);

#include <functional>
#include <string>

class TForm;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

int ShellExecute(TForm* owner, const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand);

// Tests replace the desktop's opener with a recorder (texts Windows-1251); an empty
// handler restores it.
using TShellHandler = std::function<bool(const std::string& verb, const std::string& file)>;
TShellHandler SetShellHandler(TShellHandler handler);

// ---- Used by the layer itself ----
namespace layer {
// The back-end's "open" of `file` (qt/shell.cpp, win32/shell.cpp), when no handler stands
// in for it; true when the desktop took the request.
bool OpenWithDesktop(TForm* owner, const std::string& verb, const std::string& file, const std::string& parameters,
                     const std::string& directory, int showCommand);
}  // namespace layer
