// The system's message boxes, the shell's "open" and the installed fonts (the help
// window is help.cpp).

#include <map>

#include "core/cp1251.h"
#include "window_layer/application_names.h"
#include "window_layer/fonts.h"
#include "window_layer/form.h"
#include "window_layer/message_box.h"
#include "window_layer/shell.h"
#include "window_layer/win32/win32.h"

using layer::win32::Wide;

// ---- Message boxes ----

namespace {

TMessageBoxHandler& BoxHandler() {
  static TMessageBoxHandler handler;
  return handler;
}

HWND Owner() {
  TForm* form = ActiveForm();
  return form != nullptr && form->Visible() ? form->Window()->hwnd : nullptr;
}

}  // namespace

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
  TMessageBoxHandler previous = std::move(BoxHandler());
  BoxHandler() = std::move(handler);
  return previous;
}

// The active form owns the box, which is modal for it (MB_APPLMODAL, the default);
// MB_SYSTEMMODAL keeps it above every other window too.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  if (TMessageBoxHandler handler = BoxHandler()) {
    handler(text, caption, flags, TMessageKind::MessageBox);
    return IDOK;
  }
  MessageBoxW(Owner(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | (flags & (MB_ICONMASK | MB_SYSTEMMODAL)));
  return IDOK;
}

// No owner, so that the system centres the box on the screen; MB_TASKMODAL keeps the
// program's windows from taking input while it is shown.
void ShowMessage(const std::string& text) {
  if (TMessageBoxHandler handler = BoxHandler()) {
    handler(text, ApplicationTitle(), MB_OK, TMessageKind::PlainDialog);
    return;
  }
  HWND active = GetActiveWindow();
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(ApplicationTitle()).c_str(), MB_OK | MB_TASKMODAL);
  if (active != nullptr && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
}

// ---- The shell ----

namespace {
TShellHandler& ShellHandler() {
  static TShellHandler handler;
  return handler;
}
}  // namespace

TShellHandler SetShellHandler(TShellHandler handler) {
  TShellHandler previous = std::move(ShellHandler());
  ShellHandler() = std::move(handler);
  return previous;
}

int ShellExecute(TForm* owner, const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand) {
  if (verb != "open") return 2;
  if (TShellHandler handler = ShellHandler()) return handler(verb, file) ? 33 : 2;
  const HINSTANCE result = ShellExecuteW(owner != nullptr ? owner->Window()->hwnd : nullptr, Wide(verb).c_str(),
                                         Wide(file).c_str(), parameters.empty() ? nullptr : Wide(parameters).c_str(),
                                         directory.empty() ? nullptr : Wide(directory).c_str(), showCommand);
  return reinterpret_cast<INT_PTR>(result) > 32 ? 33 : 2;
}

// ---- Fonts ----

namespace {
int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Installed(const std::string& family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  const std::wstring name = Wide(family);
  if (name.size() >= LF_FACESIZE) return false;
  name.copy(wanted.lfFaceName, name.size());
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}
}  // namespace

namespace {
// The face that the system's font mapper draws for the name: the name itself when it is
// installed, else the substitute of the system's font settings (Wine's replacements).
std::string DrawnFace(const std::string& name) {
  if (Installed(name)) return name;
  TFont font;
  font.Name = name;
  HFONT created = layer::win32::CreateFontOf(font);
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, created);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  DeleteObject(created);
  return layer::win32::Narrow(face);
}
}  // namespace

std::string InstalledFontFamily(const std::string& name) {
  static std::map<std::string, std::string> known;
  auto found = known.find(name);
  if (found == known.end()) found = known.emplace(name, DrawnFace(name)).first;
  return found->second;
}

std::string InstalledNarrowFamily(const std::string& family) {
  for (const char* suffix : {" Narrow", " Condensed"}) {
    if (Installed(family + suffix)) return family + suffix;
  }
  return {};
}
