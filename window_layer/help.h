#pragma once
// The help system: the application's help file opened at a topic given by its context
// number or by a keyword, in a help window of the program. A help file is an HTML
// document compiled into the program (the Qt back-end's resource ":/help/<file name>",
// the Win32 back-end's win32/help_text.cpp.in), else a file of that name beside the
// program (or, in the Qt back-end, in ../share/zelmarin/help); its topics carry anchors
// named "context-<number>" and "keyword-<keyword>" (keywords in UTF-8). A topic the file
// lacks opens the first page (the contents).

#include <functional>
#include <string>

#include "window_layer/help_anchors.h"

// What the help window was asked for: the file, the anchor found (empty: contents).
struct THelpRequest {
  std::string File;
  std::string Anchor;
};

bool HelpContext(int context);
bool HelpKeyword(const std::string& keyword);  // Windows-1251

// Closes and destroys the help window (the application does it before it ends).
void CloseHelpWindow();

// Tests replace the help window with a recorder; an empty handler restores it.
using THelpHandler = std::function<void(const THelpRequest&)>;
THelpHandler SetHelpHandler(THelpHandler handler);

// The text of the application's help file, or empty when it cannot be found.
std::string LoadHelpText(const std::string& fileName);

// ---- Used by the layer itself ----
namespace layer {
// The back-end's help window (qt/help.cpp, win32/help.cpp), shown with the help text `text`
// of the help file `file` at `anchor` (empty: the contents), when no handler stands in for
// it.
void ShowHelpWindow(const std::string& file, const std::string& text, const std::string& anchor);
}  // namespace layer
