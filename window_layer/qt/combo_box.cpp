#include "window_layer/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include "window_layer/qt/qt_internal.h"
#include "window_layer/qt/routed_widget.h"

namespace layer {
namespace {

// The box's own edit: it takes the mouse itself (so the form's background events do not
// fire over it) and routes its clicks and moves to the box's control.
class ComboEdit : public Routed<QLineEdit> {
 public:
  explicit ComboEdit(TControl* owner) : Routed<QLineEdit>(owner), box_(owner) {}

 protected:
  // Keys reach the box first (ComboWidget); here they only go on to the edit. Presses
  // in the edit are no picks: the box's OnClick is for picked items only.
  void keyPressEvent(QKeyEvent* e) override { QLineEdit::keyPressEvent(e); }
  void mousePressEvent(QMouseEvent* e) override {
    QLineEdit::mousePressEvent(e);
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLineEdit::mouseReleaseEvent(e);
    e->accept();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QLineEdit::mouseDoubleClickEvent(e);
    e->accept();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (QMenu* menu = createStandardContextMenu())
      PopUpFieldMenu(menu, static_cast<bool>(box_->OnKeyPress), e->globalPos());
  }

 private:
  TControl* box_;
};

// The items of the opened list, each `height` pixels high (a style sheet would do the
// same, at the cost of the style-sheet machinery at start-up).
class FixedHeightItems : public QStyledItemDelegate {
 public:
  FixedHeightItems(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

class ComboWidget : public Routed<QComboBox> {
 public:
  explicit ComboWidget(TComboBox* owner) : Routed<QComboBox>(owner) {
    // Giving the box its edit makes it editable (setEditable would first make an edit
    // of its own, with a completer, and the opened list, all to be thrown away). The box
    // gives an edit without a completer one of its own, tied to every signal of its
    // items; the box completes nothing, so a bare one stands in until it is dropped.
    edit_ = new ComboEdit(owner);
    edit_->setCompleter(new QCompleter(edit_));
    setLineEdit(edit_);
    // Leaving the box is no pick: Qt's box would look the text up among the items when
    // its edit loses the focus, select the item found and report it as activated.
    QObject::disconnect(edit_, &QLineEdit::editingFinished, this, nullptr);
    edit_->setMouseTracking(true);
    setCompleter(nullptr);  // which deletes the stand-in
    setInsertPolicy(QComboBox::NoInsert);
    // With duplicates enabled, Enter does not look the text up among the items (which
    // would count as picking one).
    setDuplicatesEnabled(true);
    setMaxVisibleItems(12);
  }
  QLineEdit* Edit() const { return edit_; }
  bool programWrite = false;
  // The opened list and its items' height are made when the list first opens.
  void SetItemHeight(int height) {
    itemHeight_ = height;
    if (listPrepared_) setItemDelegate(new FixedHeightItems(itemHeight_, this));
  }
  void showPopup() override {
    if (!listPrepared_) {
      listPrepared_ = true;
      if (itemHeight_ > 0) setItemDelegate(new FixedHeightItems(itemHeight_, this));
    }
    QComboBox::showPopup();
  }

 protected:
  // Qt's box hands a new font on to its opened list, making the list for that when there
  // is none yet: its item view and frame, most of the box's cost at start-up. The list
  // takes the box's font when it is made anyway (it inherits it), so until then the box
  // takes a new font as Qt's box does otherwise: its edit placed anew, itself redrawn (its
  // size is the form's, not the font's).
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange && findChild<QAbstractItemView*>() == nullptr) {
      QResizeEvent placed(size(), size());
      QComboBox::resizeEvent(&placed);
      QWidget::changeEvent(e);
      return;
    }
    QComboBox::changeEvent(e);
  }
  // Enter in the box's edit does nothing (the window system's box would look the text
  // up among the items and count it as a pick).
  void HandOnKey(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      e->accept();
      return;
    }
    QComboBox::keyPressEvent(e);
  }

 private:
  ComboEdit* edit_;
  int itemHeight_ = 0;
  bool listPrepared_ = false;
};

}  // namespace
}  // namespace layer

static layer::ComboWidget* Combo(const TControl* c) { return static_cast<layer::ComboWidget*>(c->Widget()); }

TComboBox::TComboBox(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetColor(clWindow);
  SetClicksFromWidget();
  WithWindow([this] {
    auto* widget = new layer::ComboWidget(this);
    Attach(widget);
    QObject::connect(widget->Edit(), &QLineEdit::textEdited, widget, [this](const QString&) { RouteEdited(); });
    QObject::connect(widget, qOverload<int>(&QComboBox::activated), widget, [this](int index) { RoutePicked(index); });
  });
}

std::string TComboBox::Text() const { return FromQString(Combo(this)->currentText()); }

void TComboBox::SetText(const std::string& text) {
  if (text == Text()) return;
  Combo(this)->setEditText(ToQString(text));
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  layer::ComboWidget* combo = Combo(this);
  const QString text = combo->currentText();
  combo->clear();
  for (const std::string& item : items) combo->addItem(ToQString(item));
  combo->setCurrentIndex(-1);
  combo->setEditText(text);
}

std::vector<std::string> TComboBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < Combo(this)->count(); ++i) items.push_back(FromQString(Combo(this)->itemText(i)));
  return items;
}

void TComboBox::SetItemHeight(int height) { Combo(this)->SetItemHeight(height); }

void TComboBox::ApplyColor() {
  TControl::ApplyColor();
  if (Combo(this) != nullptr && Combo(this)->Edit() != nullptr) Combo(this)->Edit()->setPalette(Widget()->palette());
}

void TComboBox::ShowPickedItem(const std::string& item) { Combo(this)->setEditText(ToQString(item)); }
