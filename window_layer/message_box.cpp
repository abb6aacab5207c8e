// How a message box is asked for alike in both back-ends: the tests' handler, else the
// back-end's box (layer::RunMessageBox, RunPlainDialog, its message_box.cpp), is given the
// text.

#include "window_layer/message_box.h"

#include <utility>

#include "window_layer/application_names.h"

namespace {

TMessageBoxHandler& Handler() {
  static TMessageBoxHandler handler;
  return handler;
}

}  // namespace

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
  TMessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  if (TMessageBoxHandler handler = Handler()) {
    handler(text, caption, flags, TMessageKind::MessageBox);
    return IDOK;
  }
  layer::RunMessageBox(text, caption, flags);
  return IDOK;
}

void ShowMessage(const std::string& text) {
  if (TMessageBoxHandler handler = Handler()) {
    handler(text, ApplicationTitle(), MB_OK, TMessageKind::PlainDialog);
    return;
  }
  layer::RunPlainDialog(text);
}
