// How a request for help is answered alike in both back-ends: the help file's text is
// loaded and the topic's anchor found in it; the tests' handler, else the back-end's help
// window (layer::ShowHelpWindow, its help.cpp), is given the request.

#include "window_layer/help.h"

#include <utility>

#include "window_layer/application_names.h"

namespace {

THelpHandler& Handler() {
  static THelpHandler handler;
  return handler;
}

// `text` is the help file's text, read once for the anchor and the window alike.
bool Open(const std::string& file, const std::string& text, const std::string& anchor) {
  if (text.empty()) return false;
  if (THelpHandler handler = Handler()) {
    handler(THelpRequest{file, anchor});
    return true;
  }
  layer::ShowHelpWindow(file, text, anchor);
  return true;
}

}  // namespace

THelpHandler SetHelpHandler(THelpHandler handler) {
  THelpHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

bool HelpContext(int context) {
  const std::string& file = ApplicationHelpFile();
  const std::string text = LoadHelpText(file);
  return Open(file, text, HelpAnchorForContext(text, context));
}

bool HelpKeyword(const std::string& keyword) {
  const std::string& file = ApplicationHelpFile();
  const std::string text = LoadHelpText(file);
  return Open(file, text, HelpAnchorForKeyword(text, keyword));
}
