/*
 * Sends the verb "open" to the installed handler, or to the back-end's opener when none is set,
 * and turns the answer into 33 or 2.
 */
#include "window_layer/shell_requests.h"

#include <utility>

namespace {
TShellHandler& Handler() {
  static TShellHandler handler;
  return handler;
}
}  // namespace

TShellHandler SetShellHandler(TShellHandler handler) {
  TShellHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

int ShellExecute(TForm* owner, const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand) {
  if (verb != "open") return 2;
  bool taken = false;
  // Calling a copy lets the handler replace itself through SetShellHandler while it runs.
  if (TShellHandler handler = Handler()) {
    taken = handler(verb, file);
  } else {
    taken = layer::OpenWithDesktop(owner, verb, file, parameters, directory, showCommand);
  }
  return taken ? 33 : 2;
}
