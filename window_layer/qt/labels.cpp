#include "window_layer/labels.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include "window_layer/form.h"
#include "window_layer/qt/accessibility.h"
#include "window_layer/qt/qt_internal.h"
#include "window_layer/qt/routed_widget.h"

namespace {
using LabelWidget = layer::Routed<QLabel>;
QLabel* Label(const TControl* c) { return static_cast<QLabel*>(c->Widget()); }
}  // namespace

TLabel::TLabel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  // A label is painted on its parent's surface: the form's hit test covers it.
  SetAnswersHitTest();
  WithWindow([this] {
    auto* widget = new LabelWidget(this);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget->setTextFormat(Qt::PlainText);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setContentsMargins(0, 0, 0, 0);
    widget->setIndent(0);
    widget->setMargin(0);
    Attach(widget);
    layer::UseOwnAccessible(widget, layer::OwnAccessible::Caption);
  });
}

void TLabel::ShowCaption() {
  WithWindow([this, caption = caption_] {
    QLabel* label = Label(this);
    const QString before = label->text();
    label->setText(ToQString(caption));
    layer::AnnounceCaptionChange(label, before, label->text());
  });
}

// A live region is read as a label: Qt 6.4 has nothing more to say of one (labels.h).
void TLabel::ShowAccessibleRole() {
  const QAccessible::Role role =
      accessibleRole_ == TAccessibleRole::StatusLine ? QAccessible::StatusBar : QAccessible::StaticText;
  WithWindow([this, role] { layer::UseOwnAccessible(Widget(), layer::OwnAccessible::Caption, role); });
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  ColorChanged();
}

void TLabel::ApplyColor() {
  TControl::ApplyColor();
  Widget()->setAutoFillBackground(!transparent_);
}

void TLabel::FitToText() {
  if (!autoSize_) return;
  WithWindow([this, captionEmpty = caption_.empty()] {
    QWidget* widget = Widget();  // its own geometry: Width() would prepare the form
    if (designedWidth_ < 0) {
      designedWidth_ = widget->width();
      designedHeight_ = widget->height();
    }
    if (captionEmpty) {
      widget->resize(designedWidth_, designedHeight_);
      return;
    }
    if (OwnerForm() != nullptr && !OwnerForm()->ControlsPrepared()) return;  // measured in FormShowing
    // The designed font, or within the widest allowed the first of the fitting fonts that
    // keeps the caption inside it (the last one when none does).
    const QString text = Label(this)->text();
    QFont font = ToQFont(Font());
    if (maxWidth_ > 0 && QFontMetrics(font).horizontalAdvance(text) > maxWidth_) {
      for (const TFont& candidate : FittingFonts(Font())) {
        font = ToQFont(candidate);
        if (QFontMetrics(font).horizontalAdvance(text) <= maxWidth_) break;
      }
    }
    if (widget->font() != font) widget->setFont(font);
    const QFontMetrics metrics(font);
    widget->resize(metrics.horizontalAdvance(text), metrics.height());
  });
}

namespace {
using PanelWidget = layer::Routed<QFrame>;
}

TPanel::TPanel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WithWindow([this] {
    auto* widget = new PanelWidget(this);
    widget->setFrameShape(QFrame::Panel);
    widget->setFrameShadow(QFrame::Raised);
    widget->setLineWidth(1);
    widget->setFocusPolicy(Qt::NoFocus);
    Attach(widget);
    widget->setAutoFillBackground(true);
  });
}
