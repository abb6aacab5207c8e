/*
 * Puts the layer's push, picture and radio buttons on Qt widgets. Each widget is made inside
 * WithWindow and handed to Attach; the setters go through WithWindow too, while Caption and
 * Checked read the widget directly. A click travels from Qt's clicked signal to RouteClick.
 */
#include "window_layer/buttons.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "window_layer/qt/qt_internal.h"
#include "window_layer/qt/routed_widget.h"

namespace {
using ButtonWidget = layer::Routed<QPushButton>;
using RadioWidget = layer::Routed<QRadioButton>;
// The cast is unchecked: it relies on the constructor having attached a ButtonWidget.
QPushButton* Push(const TControl* c) { return static_cast<QPushButton*>(c->Widget()); }
QRadioButton* Radio(const TControl* c) { return static_cast<QRadioButton*>(c->Widget()); }
}  // namespace

TButton::TButton(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetClicksFromWidget();
  SetColor(clBtnFace);
  WithWindow([this] {
    auto* widget = new ButtonWidget(this);
    // Otherwise Qt could make a button in a QDialog the one that Enter presses.
    widget->setAutoDefault(false);
    widget->setFocusPolicy(Qt::StrongFocus);
    Attach(widget);
    QObject::connect(widget, &QPushButton::clicked, widget, [this] { RouteClick(); });
  });
}

std::string TButton::Caption() const { return FromQString(Push(this)->text()); }
void TButton::SetCaption(const std::string& caption) {
  WithWindow([this, caption] { Push(this)->setText(ToQString(caption)); });
}

TBitBtn::TBitBtn(TControl* parent, std::string name) : TButton(parent, std::move(name)) {}

void TBitBtn::ShowGlyph(const TGlyph& glyph) {
  WithWindow([this, glyph] {
    // The bottom-left pixel gives the transparent colour: in a 16 by 16 glyph that is index 240.
    // Every pixel of the same colour becomes transparent, wherever it lies. The glyph needs at
    // least one pixel.
    const TColor transparent = glyph.Pixels[static_cast<std::size_t>(glyph.Height - 1) * glyph.Width];
    QImage image(glyph.Width, glyph.Height, QImage::Format_ARGB32);
    for (int y = 0; y < glyph.Height; ++y) {
      for (int x = 0; x < glyph.Width; ++x) {
        const TColor c = glyph.Pixels[static_cast<std::size_t>(y) * glyph.Width + x];
        image.setPixelColor(x, y, c == transparent ? QColor(0, 0, 0, 0) : ToQColor(c));
      }
    }
    Push(this)->setIcon(QIcon(QPixmap::fromImage(image)));
    Push(this)->setIconSize(QSize(glyph.Width, glyph.Height));
    // The picture replaces the caption, so Caption returns an empty string afterwards.
    Push(this)->setText(QString());
  });
}

TRadioButton::TRadioButton(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetClicksFromWidget();
  WithWindow([this] {
    auto* widget = new RadioWidget(this);
    widget->setFocusPolicy(Qt::StrongFocus);
    Attach(widget);
    QObject::connect(widget, &QRadioButton::clicked, widget, [this] { RouteClick(); });
  });
}

std::string TRadioButton::Caption() const { return FromQString(Radio(this)->text()); }
void TRadioButton::SetCaption(const std::string& caption) {
  WithWindow([this, caption] { Radio(this)->setText(ToQString(caption)); });
}
bool TRadioButton::Checked() const { return Radio(this)->isChecked(); }
void TRadioButton::SetChecked(bool checked) {
  // setChecked does not emit clicked, so a state set by the program does not reach RouteClick.
  WithWindow([this, checked] { Radio(this)->setChecked(checked); });
}
