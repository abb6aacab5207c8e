/*
 * Answers help requests in two steps: the public functions find the anchor in the help text, then
 * Open passes file and anchor to the handler set by SetHelpHandler, or to the help window when
 * none is set.
 */
#include "window_layer/help_requests.h"

#include <utility>

#include "window_layer/application_names.h"

namespace {

THelpHandler& Handler() {
  static THelpHandler handler;
  return handler;
}

bool Open(const std::string& anchor) {
  const std::string& file = ApplicationHelpFile();
  const std::string text = LoadHelpText(file);
  // Without help text the answer is false and even a set handler is not called.
  if (text.empty()) return false;
  const THelpRequest request{file, anchor};
  if (THelpHandler handler = Handler()) {
    handler(request);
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

bool HelpContext(int context) { return Open(HelpAnchorForContext(LoadHelpText(ApplicationHelpFile()), context)); }

bool HelpKeyword(const std::string& keyword) {
  return Open(HelpAnchorForKeyword(LoadHelpText(ApplicationHelpFile()), keyword));
}
