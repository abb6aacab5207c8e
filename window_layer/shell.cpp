// How the shell's "open" is asked for alike in both back-ends: only the verb "open" goes
// on, to the tests' handler, else to the back-end's opener (layer::OpenWithDesktop, its
// shell.cpp).

#include "window_layer/shell.h"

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
  if (TShellHandler handler = Handler()) {
    taken = handler(verb, file);
  } else {
    taken = layer::OpenWithDesktop(owner, verb, file, parameters, directory, showCommand);
  }
  return taken ? 33 : 2;
}
