#pragma once
// The layer's own accessible interfaces, where Qt's read a control otherwise than it is:
// Qt 6.4 offers a label's text to assistive technology only as its name (none while the
// label has a name of its own) and reports a read-only line edit as editable too, with
// the means to edit it. Internal to the layer.

#include <QAccessible>
#include <QString>

class QWidget;

namespace layer {

enum class OwnAccessible {
  // A label (QLabel): read by its name, or by its caption while it has none; its caption
  // is its text, which it announces when it changes (AnnounceCaptionChange).
  Caption,
  // A line edit (QLineEdit): while it is read-only, it reports itself read-only and not
  // editable, and offers its text to read and select but no editing; while it takes
  // input, Qt's own interface reads it.
  ReadOnlyField,
};

// The widget is read through the layer's interface of `kind` from now on, in `role` (a
// caption's; a field's is always an editable text's). Qt may have made an interface of
// its own for the widget already (any accessibility event, which a widget sends while it
// is built, makes one): that one is dropped. Called again when the widget changes in a
// way its interface depends on (a field made read-only, a caption given another role).
void UseOwnAccessible(QWidget* widget, OwnAccessible kind, QAccessible::Role role = QAccessible::StaticText);

// A label's caption changed from `before` to `after`: assistive technology is told of
// the change of its text.
void AnnounceCaptionChange(QWidget* label, const QString& before, const QString& after);

}  // namespace layer
