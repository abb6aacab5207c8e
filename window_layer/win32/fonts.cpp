// The installed fonts as the system's font mapper knows them, and the system's font of a
// control's font.

#include "window_layer/fonts.h"

#include "window_layer/win32/win32.h"

using layer::win32::Wide;

namespace layer::win32 {

HFONT CreateFontOf(const TFont& font) {
  return CreateFontW(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic ? TRUE : FALSE, FALSE, FALSE,
                     kTextCharset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Wide(font.Name).c_str());
}

}  // namespace layer::win32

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
