#pragma once
// What the system's accessibility (MSAA, and UI Automation through its proxy for MSAA)
// reads for a control beyond what the control shows: annotations of the system's
// property services (oleacc's Dynamic Annotation), which override what the system's own
// proxy finds (the window text as the name, nothing as the description). Where the
// system has no such services (Wine answers that they are not implemented) each call
// changes nothing and says so. Internal to the layer.

#include <string>

#include "window_layer/win32/win32.h"

namespace layer::win32 {

// The control's name, its description; each change is announced to assistive technology
// (EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE). False where nothing could be
// annotated.
bool AnnotateName(HWND control, const std::wstring& name);
bool AnnotateDescription(HWND control, const std::wstring& description);
// The control as the window's status bar (ROLE_SYSTEM_STATUSBAR).
bool AnnotateStatusBar(HWND control);
// The control as a polite live region of UI Automation: a screen reader reads it when
// AnnounceLiveRegion says that it changed, without moving the focus.
bool AnnotateLiveRegion(HWND control);
void AnnounceLiveRegion(HWND control);

}  // namespace layer::win32
