#include "window_layer/edit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>

#include "window_layer/dispatch.h"
#include "core/cp1251.h"
#include "window_layer/qt_internal.h"
#include "window_layer/routed_widget.h"

namespace layer {
namespace {

// Qt's own maximum length also cuts the program's writes, so the limit is kept here:
// the validator sees every change, and cuts only those the user makes (typing,
// pasting, dropping, input methods), to what fits beside the text that stays.
class UserEditLimit : public QValidator {
 public:
  explicit UserEditLimit(TEdit* owner) : owner_(owner) {}

  // Called before the widget handles a user's action, with the text it starts from.
  void BeginUserEdit(int length, int selected) {
    userEdit_ = true;
    kept_ = length - selected;
  }
  void EndUserEdit() { userEdit_ = false; }
  // A write of the program inside a user's action (a handler that runs on a key) is
  // never cut.
  bool SuspendUserEdit() { const bool was = userEdit_; userEdit_ = false; return was; }
  void ResumeUserEdit(bool was, int length) { userEdit_ = was; kept_ = length; }

  State validate(QString& input, int& pos) const override {
    if (!userEdit_) return Acceptable;
    // Characters the code page lacks become '?', as the program will read them.
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar c = input[i];
      if (c.isSurrogate()) {
        const bool pair = c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
        input.replace(i, pair ? 2 : 1, QChar('?'));
        if (pos > i) pos -= pair ? 1 : 0;
      } else if (UnicodeToCp1251(c.unicode()) == '?' && c != QChar('?')) {
        input[i] = QChar('?');
      }
    }
    const int limit = owner_->MaxLength();
    if (limit <= 0) return Acceptable;
    const int inserted = static_cast<int>(input.size()) - kept_;
    const int room = std::max(0, limit - kept_);
    if (inserted > room) {
      const int cut = std::min(inserted - room, pos);
      input.remove(pos - cut, cut);
      pos -= cut;
    }
    return Acceptable;
  }

 private:
  TEdit* owner_;
  bool userEdit_ = false;
  int kept_ = 0;
};

class EditWidget : public Routed<QLineEdit> {
 public:
  void ProgramWrite(const QString& text) {
    const bool was = limit_.SuspendUserEdit();
    setText(text);
    limit_.ResumeUserEdit(was, static_cast<int>(text.size()));
  }

  EditWidget(TEdit* owner) : Routed<QLineEdit>(owner), limit_(owner) {
    setValidator(&limit_);
    setFrame(true);
  }

 protected:
  // Each user action is bracketed, so that the limit knows what it started from.
  template <class F>
  void AsUserEdit(F&& f) {
    limit_.BeginUserEdit(static_cast<int>(text().size()), static_cast<int>(selectedText().size()));
    f();
    limit_.EndUserEdit();
  }
  void HandOnKey(QKeyEvent* e) override { AsUserEdit([&] { QLineEdit::keyPressEvent(e); }); }
  void HandOnRelease(QMouseEvent* e) override { AsUserEdit([&] { QLineEdit::mouseReleaseEvent(e); }); }
  void dropEvent(QDropEvent* e) override { AsUserEdit([&] { QLineEdit::dropEvent(e); }); }
  void inputMethodEvent(QInputMethodEvent* e) override { AsUserEdit([&] { QLineEdit::inputMethodEvent(e); }); }
  void contextMenuEvent(QContextMenuEvent* e) override { AsUserEdit([&] { QLineEdit::contextMenuEvent(e); }); }

  // The text is not selected when the field gets the focus by the keyboard.
  void focusInEvent(QFocusEvent* e) override {
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(e);
    if (hasSelectedText() && e->reason() != Qt::MouseFocusReason) {
      deselect();
      setCursorPosition(caret);
    }
  }

 private:
  UserEditLimit limit_;
};

}  // namespace
}  // namespace layer

TEdit::TEdit(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  auto* widget = new layer::EditWidget(this);
  SetColor(clWindow);
  Attach(widget);
  QObject::connect(widget, &QLineEdit::textChanged, widget, [this](const QString&) { RouteChange(); });
}

static QLineEdit* LineEdit(const TControl* c) { return static_cast<QLineEdit*>(c->Widget()); }

std::string TEdit::Text() const { return FromQString(LineEdit(this)->text()); }

void TEdit::SetText(const std::string& text) {
  if (text == Text()) return;
  static_cast<layer::EditWidget*>(Widget())->ProgramWrite(ToQString(text));
}

bool TEdit::ReadOnly() const { return LineEdit(this)->isReadOnly(); }
void TEdit::SetReadOnly(bool readOnly) { LineEdit(this)->setReadOnly(readOnly); }

int TEdit::SelStart() const {
  QLineEdit* e = LineEdit(this);
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TEdit::SetSelStart(int position) {
  QLineEdit* e = LineEdit(this);
  e->deselect();
  e->setCursorPosition(std::clamp(position, 0, static_cast<int>(e->text().size())));
}

int TEdit::SelLength() const { return static_cast<int>(LineEdit(this)->selectedText().size()); }

void TEdit::RouteChange() {
  std::string now = Text();
  if (now == lastText_) return;
  lastText_ = std::move(now);
  if (OnChange) Dispatch(this, [&] { OnChange(this); });
}
