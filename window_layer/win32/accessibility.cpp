#include "window_layer/win32/accessibility.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

namespace layer::win32 {
namespace {

// UI Automation's LiveSetting property and its value Polite (UIAutomationClient.h, which
// mingw-w64 lacks).
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID kLiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kPolite = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED, which Windows before 8 ignores.
constexpr DWORD kLiveRegionChanged = 0x8019;

// The property services of the program's (only) window thread, made on first use; null
// where the system has none. COM stays initialised on the thread for the program's life.
IAccPropServices* Services() {
  static IAccPropServices* services = [] {
    IAccPropServices* made = nullptr;
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(initialised) && initialised != RPC_E_CHANGED_MODE) return made;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&made)))) {
      made = nullptr;
    }
    return made;
  }();
  return services;
}

bool AnnotateText(HWND control, const GUID& property, const std::wstring& text, DWORD event) {
  IAccPropServices* services = Services();
  if (services == nullptr || control == nullptr) return false;
  if (FAILED(
          services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, text.c_str()))) {
    return false;
  }
  NotifyWinEvent(event, control, OBJID_CLIENT, CHILDID_SELF);
  return true;
}

bool AnnotateNumber(HWND control, const GUID& property, long value) {
  IAccPropServices* services = Services();
  if (services == nullptr || control == nullptr) return false;
  VARIANT number;
  VariantInit(&number);
  number.vt = VT_I4;
  number.lVal = value;
  return SUCCEEDED(services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, number));
}

}  // namespace

bool AnnotateName(HWND control, const std::wstring& name) {
  return AnnotateText(control, PROPID_ACC_NAME, name, EVENT_OBJECT_NAMECHANGE);
}

bool AnnotateDescription(HWND control, const std::wstring& description) {
  return AnnotateText(control, PROPID_ACC_DESCRIPTION, description, EVENT_OBJECT_DESCRIPTIONCHANGE);
}

bool AnnotateStatusBar(HWND control) { return AnnotateNumber(control, PROPID_ACC_ROLE, ROLE_SYSTEM_STATUSBAR); }

bool AnnotateLiveRegion(HWND control) { return AnnotateNumber(control, kLiveSettingProperty, kPolite); }

void AnnounceLiveRegion(HWND control) {
  if (control != nullptr) NotifyWinEvent(kLiveRegionChanged, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace layer::win32
