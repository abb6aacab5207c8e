/*
 * Answers assistive technology for labels and read-only line edits in place of Qt's stock
 * interfaces. UseOwnAccessible records a widget's kind and role in a table shared by the whole
 * process and drops the interface Qt holds for it; when Qt next asks, Factory looks the widget up
 * there and builds the matching class. Both classes take their text, character rectangles and
 * offsets from ReadOnlyText, which measures with the widget's font and relies on them for the
 * widget, the text and its origin. They read the widget afresh at each question, so they hold no
 * copy of the text.
 */
#include "window_layer/qt/accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace layer {
namespace {

// What Factory needs to build an interface; the role counts for a caption alone, as a field's is
// fixed in its constructor.
struct Entry {
  OwnAccessible kind;
  QAccessible::Role role;
};

// Keyed by the widget's address, so an entry must go when its widget does: a later object at the
// same address would otherwise be found here.
QHash<const QObject*, Entry>& Registered() {
  static QHash<const QObject*, Entry> registered;
  return registered;
}

// A text that can be read but not edited, laid out on one line in its widget's font from
// Origin() (the widget's coordinates of the first character's left edge and of the
// line's top). The rectangles and points of assistive technology are the screen's.
class ReadOnlyText : public QAccessibleTextInterface {
 public:
  // A negative end means up to the end of the text, and other offsets are clamped instead of
  // refused: of "abcd", (1, -1) gives "bcd", (2, 9) gives "cd" and (3, 2) gives an empty string.
  QString text(int startOffset, int endOffset) const override {
    const QString all = Text();
    const int size = static_cast<int>(all.size());
    const int start = std::clamp(startOffset, 0, size);
    const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }
  QRect characterRect(int offset) const override {
    const QString all = Text();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics(Widget()->font());
    const QPoint origin = Origin();
    // The character begins where the text before it ends, so the width of that whole prefix is
    // measured; at offset 0 the prefix is empty and the origin itself is the left edge.
    const int left = origin.x() + metrics.horizontalAdvance(all.left(offset));
    const QRect local(left, origin.y(), metrics.horizontalAdvance(all.at(offset)), metrics.height());
    return QRect(Widget()->mapToGlobal(local.topLeft()), local.size());
  }
  // Finds the first character whose right edge lies beyond the point. With two characters of 5
  // pixels each, x = 7 is not below 5 but is below 10, which gives 1; a point left of the text or
  // past its end gives -1.
  int offsetAtPoint(const QPoint& point) const override {
    const QString all = Text();
    const QFontMetrics metrics(Widget()->font());
    const int x = Widget()->mapFromGlobal(point).x() - Origin().x();
    for (int i = 0; i < all.size(); ++i) {
      if (x < metrics.horizontalAdvance(all.left(i + 1))) return x < 0 ? -1 : i;
    }
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  // Reports one run without attributes that reaches to the end of the text.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset < 0 ? 0 : offset;
    *endOffset = characterCount();
    return {};
  }

 protected:
  virtual QWidget* Widget() const = 0;
  virtual QString Text() const = 0;
  virtual QPoint Origin() const = 0;
};

// A label: its caption is its text, with no caret and nothing to select.
class CaptionAccessible : public QAccessibleWidget, public ReadOnlyText {
 public:
  CaptionAccessible(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

  // A name set on the widget wins; the caption fills in only while there is none.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: the result travels as a void pointer, and with two base classes the text
    // interface's part of the object need not lie at the object's own address.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  using ReadOnlyText::text;
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}

 protected:
  QWidget* Widget() const override { return widget(); }
  // The cast holds because Factory builds this class only for an object it has found to be a
  // QLabel.
  QString Text() const override { return static_cast<QLabel*>(widget())->text(); }
  QPoint Origin() const override { return static_cast<QLabel*>(widget())->contentsRect().topLeft(); }
};

// A read-only line edit: its text can be read, the caret moved and a part selected (to
// copy it), nothing edited.
class ReadOnlyFieldAccessible : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit ReadOnlyFieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  // The base class knows nothing of a line edit's contents, so the value is read from the edit
  // here.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.selectableText = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  using ReadOnlyText::text;
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so any index but 0 is answered with the empty range
    // set above.
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override { Edit()->deselect(); }
  void setSelection(int, int startOffset, int endOffset) override {
    // The edit wants a start and a length, not two offsets: 2 and 5 become three characters from
    // position 2.
    Edit()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  // The edit is asked instead of measuring from Origin, since a text longer than the field may be
  // scrolled and only the edit knows by how much.
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }

 protected:
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
  QWidget* Widget() const override { return widget(); }
  QString Text() const override { return Edit()->text(); }
  // Where the edit lays out a text that fits it: the contents of its frame less its
  // text margins and its own margin of 2 pixels each side, the line centred.
  QPoint Origin() const override {
    QStyleOptionFrame panel;
    panel.initFrom(Edit());
    // A frameless edit passes a width of 0, so that the style sets no room aside for a frame.
    panel.lineWidth =
        Edit()->hasFrame() ? Edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, Edit()) : 0;
    const QRect contents = Edit()
                               ->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, Edit())
                               .marginsRemoved(Edit()->textMargins());
    const int height = QFontMetrics(Edit()->font()).height();
    // In contents 20 pixels high, a line of 14 starts (20 - 14) / 2 = 3 pixels below their top.
    return {contents.left() + 2, contents.top() + (contents.height() - height) / 2};
  }
};

// Qt calls this for objects of all sorts; nullptr declines, which leaves the object to the other
// factories and at last to Qt's own interface.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  const auto found = Registered().constFind(object);
  if (found == Registered().constEnd()) return nullptr;
  switch (found->kind) {
    case OwnAccessible::Caption:
      if (auto* label = qobject_cast<QLabel*>(object)) return new CaptionAccessible(label, found->role);
      return nullptr;
    case OwnAccessible::ReadOnlyField:
      // A field that takes input is Qt's to read.
      if (auto* edit = qobject_cast<QLineEdit*>(object); edit != nullptr && edit->isReadOnly()) {
        return new ReadOnlyFieldAccessible(edit);
      }
      return nullptr;
  }
  return nullptr;
}

}  // namespace

void UseOwnAccessible(QWidget* widget, OwnAccessible kind, QAccessible::Role role) {
  // The initializer of a local static runs once, so the factory is installed at the first call and
  // not again.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
  // Looked up before the insert, which would make the answer always true: a repeated call replaces
  // the entry but must not connect the clean-up a second time.
  const bool known = Registered().contains(widget);
  Registered().insert(widget, Entry{kind, role});
  if (!known) QObject::connect(widget, &QObject::destroyed, [widget] { Registered().remove(widget); });
  // The next question for the widget's interface makes the layer's.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget)) {
    // Qt keeps one interface per object and would go on answering with it, so a new kind, role or
    // read-only state shows only once that one is gone. The entry is already in the table by now,
    // ready for Factory.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

// The whole caption is reported as replaced from position 0, however little differs: "5 km" to "6
// km" goes out as all of the old text removed and all of the new inserted. Equal texts send
// nothing.
void AnnounceCaptionChange(QWidget* label, const QString& before, const QString& after) {
  if (before == after) return;
  QAccessibleTextUpdateEvent event(label, 0, before, after);
  QAccessible::updateAccessibility(&event);
}

}  // namespace layer
