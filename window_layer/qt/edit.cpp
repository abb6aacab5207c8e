#include "window_layer/edit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "core/cp1251.h"
#include "window_layer/qt/accessibility.h"
#include "window_layer/qt/qt_internal.h"
#include "window_layer/qt/routed_widget.h"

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
  bool SuspendUserEdit() {
    const bool was = userEdit_;
    userEdit_ = false;
    return was;
  }
  void ResumeUserEdit(bool was, int length) {
    userEdit_ = was;
    kept_ = length;
  }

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

// The width of the longest text of `length` characters that a number drawn in `font`
// can be: the widest digit throughout, with the one 'E', the one ',' and the two '-' a
// number may hold in place of digits where they are wider still. Once the width is past
// `limit` no further character is measured (each one measured is loaded from the face):
// the width returned is past `limit` then too.
qreal WidestNumberAdvance(const QFont& font, int length, qreal limit) {
  const QFontMetricsF metrics(font);
  qreal digit = 0;
  for (char d = '0'; d <= '9'; ++d) {
    digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(d)));
    if (digit * length > limit) return digit * length;
  }
  qreal width = digit * length;
  int digits = length;
  for (char other : {'E', ',', '-', '-'}) {
    const qreal advance = metrics.horizontalAdvance(QLatin1Char(other));
    if (digits > 0 && advance > digit) {
      width += advance - digit;
      --digits;
      if (width > limit) return width;
    }
  }
  return width;
}

// The width a line edit needs to show a text `advance` pixels wide in `font` without
// scrolling: the text, the caret after it and what the font's glyphs may overhang on
// either side.
int UsedWidth(const QFont& font, qreal advance) {
  const int text = static_cast<int>(std::ceil(advance)) + 1;
  const QFontMetrics metrics(font);
  const int overhangLeft = std::max(0, -metrics.minLeftBearing());
  const int overhangRight = std::max(0, -metrics.minRightBearing());
  return text + 2 * overhangLeft + overhangRight;
}

// The first of these that draws `length` of a number's widest characters within
// `room` pixels: the designed font; its face's narrow variant at the designed size and
// smaller; the designed face smaller (the smallest of them when none fits). The fields
// of a form share their fonts and widths, so each answer is kept.
QFont FittedFont(const QFont& designed, int length, int room) {
  static std::map<std::tuple<QString, int, int>, QFont> known;
  const auto key = std::make_tuple(designed.key(), length, room);
  if (auto found = known.find(key); found != known.end()) return found->second;
  const int size = designed.pixelSize() > 0 ? designed.pixelSize() : 11;
  const auto at = [](QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
  };
  std::vector<QFont> candidates{designed};
  const std::string narrowFamily = InstalledNarrowFamily(designed.family().toStdString());
  if (!narrowFamily.empty()) {
    QFont narrow = designed;
    narrow.setFamily(QString::fromStdString(narrowFamily));
    for (int pixels = size; pixels >= 6; --pixels) candidates.push_back(at(narrow, pixels));
  }
  for (int pixels = size - 1; pixels >= 6; --pixels) candidates.push_back(at(designed, pixels));
  QFont chosen = candidates.back();
  for (const QFont& candidate : candidates) {
    const qreal advance = WidestNumberAdvance(candidate, length, room - 1);
    // The advances alone rule most candidates out, before the overhangs are looked up
    // (which loads glyphs of the whole face).
    if (std::ceil(advance) + 1 > room || UsedWidth(candidate, advance) > room) continue;
    chosen = candidate;
    break;
  }
  known.emplace(key, chosen);
  return chosen;
}

class EditWidget : public Routed<QLineEdit> {
 public:
  void ProgramWrite(const QString& text) {
    const bool was = limit_.SuspendUserEdit();
    setText(text);
    limit_.ResumeUserEdit(was, static_cast<int>(text.size()));
    // Shown from its start: a text that is not all in view keeps the caret at the start.
    if (UsedWidth(font(), QFontMetricsF(font()).horizontalAdvance(text)) > TextRoom()) setCursorPosition(0);
  }

  // Draws the text in the font that shows `length` of a number's widest characters
  // whole (FittedFont).
  void FitFont(const QFont& designed, int length) {
    const QFont chosen = length > 0 ? FittedFont(designed, length, TextRoom()) : designed;
    if (font() != chosen) setFont(chosen);
  }

  EditWidget(TEdit* owner) : Routed<QLineEdit>(owner), edit_(owner), limit_(owner) {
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
  void HandOnKey(QKeyEvent* e) override {
    AsUserEdit([&] { QLineEdit::keyPressEvent(e); });
  }
  void HandOnRelease(QMouseEvent* e) override {
    AsUserEdit([&] { QLineEdit::mouseReleaseEvent(e); });
  }
  void dropEvent(QDropEvent* e) override {
    AsUserEdit([&] { QLineEdit::dropEvent(e); });
  }
  void inputMethodEvent(QInputMethodEvent* e) override {
    AsUserEdit([&] { QLineEdit::inputMethodEvent(e); });
  }
  // The menu's Paste runs after the menu has closed, outside this event: it is tied to
  // a paste that keeps to the maximum length, as Ctrl+V does.
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) return;
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || !action->text().startsWith(pasteText)) continue;
      QObject::disconnect(action, &QAction::triggered, this, nullptr);
      QObject::connect(action, &QAction::triggered, this, [this] { AsUserEdit([&] { paste(); }); });
    }
    PopUpFieldMenu(menu, static_cast<bool>(edit_->OnKeyPress), e->globalPos());
  }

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
  // The width the field gives its text, as the line edit lays it out: the contents of
  // its frame less the text margins and the edit's own margin of 2 pixels each side.
  int TextRoom() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    return contents.width() - 2 * 2;
  }

  TEdit* edit_;
  UserEditLimit limit_;
};

}  // namespace
}  // namespace layer

TEdit::TEdit(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetColor(clWindow);
  WithWindow([this] {
    auto* widget = new layer::EditWidget(this);
    Attach(widget);
    QObject::connect(widget, &QLineEdit::textChanged, widget, [this](const QString&) { RouteChange(); });
  });
}

static QLineEdit* LineEdit(const TControl* c) { return static_cast<QLineEdit*>(c->Widget()); }

std::string TEdit::Text() const { return FromQString(LineEdit(this)->text()); }

void TEdit::SetText(const std::string& text) {
  if (text == Text()) return;
  static_cast<layer::EditWidget*>(Widget())->ProgramWrite(ToQString(text));
}

// The limit is the validator's (UserEditLimit), which reads MaxLength.
void TEdit::ApplyMaxLength() {}

void TEdit::FontApplied() {
  fontApplied_ = true;
  static_cast<layer::EditWidget*>(Widget())->FitFont(ToQFont(Font()), ShownLength());
}

bool TEdit::ReadOnly() const { return LineEdit(this)->isReadOnly(); }
// A read-only field is read through the layer's interface (qt/accessibility.h).
void TEdit::SetReadOnly(bool readOnly) {
  WithWindow([this, readOnly] {
    LineEdit(this)->setReadOnly(readOnly);
    layer::UseOwnAccessible(Widget(), layer::OwnAccessible::ReadOnlyField);
  });
}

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
