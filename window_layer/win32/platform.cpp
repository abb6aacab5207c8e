// The system's message boxes, the shell's "open" and the installed fonts (the help
// window is help.cpp).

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

HWND Owner() {
  TForm* form = ActiveForm();
  return form != nullptr && form->Visible() ? form->Window()->hwnd : nullptr;
}

}  // namespace

// The active form owns the box, which is modal for it (MB_APPLMODAL, the default);
// MB_SYSTEMMODAL keeps it above every other window too.
void layer::RunMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageBoxW(Owner(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | (flags & (MB_ICONMASK | MB_SYSTEMMODAL)));
}

// No owner, so that the system centres the box on the screen; MB_TASKMODAL keeps the
// program's windows from taking input while it is shown.
void layer::RunPlainDialog(const std::string& text) {
  HWND active = GetActiveWindow();
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(ApplicationTitle()).c_str(), MB_OK | MB_TASKMODAL);
  if (active != nullptr && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
}

// ---- The shell ----

bool layer::OpenWithDesktop(TForm* owner, const std::string& verb, const std::string& file,
                            const std::string& parameters, const std::string& directory, int showCommand) {
  const HINSTANCE result = ShellExecuteW(owner != nullptr ? owner->Window()->hwnd : nullptr, Wide(verb).c_str(),
                                         Wide(file).c_str(), parameters.empty() ? nullptr : Wide(parameters).c_str(),
                                         directory.empty() ? nullptr : Wide(directory).c_str(), showCommand);
  return reinterpret_cast<INT_PTR>(result) > 32;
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

bool layer::FamilyInstalled(const std::string& family) { return Installed(family); }

// The face that the system's font mapper draws for the name: the name itself when it is
// installed, else the substitute of the system's font settings (Wine's replacements).
std::string layer::LookUpDrawnFamily(const std::string& name) {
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
