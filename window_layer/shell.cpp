#include "window_layer/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "window_layer/qt_internal.h"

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

int ShellExecute(TForm*, const std::string& verb, const std::string& file, const std::string&, const std::string&,
                 int) {
  if (verb != "open") return 2;
  bool taken = false;
  if (TShellHandler handler = Handler()) {
    taken = handler(verb, file);
  } else {
    taken = QDesktopServices::openUrl(QUrl(ToQString(file), QUrl::TolerantMode));
  }
  return taken ? 33 : 2;
}
