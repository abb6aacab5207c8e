// The shared table of window cases (tests/window_cases/) on the Qt back-end: the real
// widgets on the offscreen platform, driven by real key and mouse events as the other
// window tests drive them, the controls found by their object names, the message boxes
// recorded. Every check of the table is made here; the colours are read off the
// widgets as they draw themselves.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <map>

#include "tests/ui/ui_fixture.h"
#include "tests/window_cases/window_cases.h"
#include "window_layer/qt/qt_internal.h"
#include "zelmarin1/main_window.h"

namespace {

using window_cases::Box;
using window_cases::Check;
using window_cases::Frame;
using window_cases::Key;

class WindowCasesTest : public ProgramTest, public window_cases::Driver {
 protected:
  const char* BackEnd() override { return "Qt"; }
  bool Start() override {
    Restart();
    taken_ = 0;
    return zelmarin != nullptr && zelmarin->Visible();
  }
  void Stop() override {}

  void Type(const std::vector<Key>& keys) override {
    for (const Key& key : keys) {
      QWidget* target = QApplication::activePopupWidget();
      if (target == nullptr) target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr) << "no widget has the keyboard";
      if (key.named == Key::Named::None) {
        const QString text = QString::fromUcs4(&key.character, 1);
        const int qtKey = key.character < 0x80 && key.character >= 'a' && key.character <= 'z'
                              ? static_cast<int>(key.character - 'a' + 'A')
                              : static_cast<int>(QChar::toUpper(key.character));
        QTest::sendKeyEvent(QTest::Press, target, static_cast<Qt::Key>(key.character == U' ' ? Qt::Key_Space : qtKey),
                            text, Qt::NoModifier);
        QWidget* now = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : target;
        QTest::sendKeyEvent(QTest::Release, now, static_cast<Qt::Key>(key.character == U' ' ? Qt::Key_Space : qtKey),
                            text, Qt::NoModifier);
        continue;
      }
      static const std::map<Key::Named, std::pair<Qt::Key, Qt::KeyboardModifiers>> kKeys = {
          {Key::Named::Enter, {Qt::Key_Return, Qt::NoModifier}},
          {Key::Named::Backspace, {Qt::Key_Backspace, {}}},
          {Key::Named::Escape, {Qt::Key_Escape, {}}},
          {Key::Named::Down, {Qt::Key_Down, {}}},
          {Key::Named::Up, {Qt::Key_Up, {}}},
          {Key::Named::Left, {Qt::Key_Left, {}}},
          {Key::Named::Right, {Qt::Key_Right, {}}},
          {Key::Named::Tab, {Qt::Key_Tab, {}}},
          {Key::Named::ShiftTab, {Qt::Key_Backtab, Qt::ShiftModifier}},
          {Key::Named::F10, {Qt::Key_F10, {}}},
      };
      const auto& [qtKey, modifiers] = kKeys.at(key.named);
      // Enter, Backspace and Escape give their characters, as the keyboard does.
      const QString text = key.named == Key::Named::Enter       ? QStringLiteral("\r")
                           : key.named == Key::Named::Backspace ? QStringLiteral("\b")
                           : key.named == Key::Named::Escape    ? QString(QChar(0x1B))
                                                                : QString();
      QTest::sendKeyEvent(QTest::Press, target, qtKey, text, modifiers);
      QWidget* now = QApplication::activePopupWidget();
      if (now == nullptr) now = QApplication::focusWidget();
      if (now == nullptr) now = target;
      QTest::sendKeyEvent(QTest::Release, now, qtKey, text, modifiers);
    }
  }

  void Click(const std::string& control) override {
    Activate(control);
    DriverOf(control).Click(ControlName(control));
  }
  void ClickField(const std::string& box) override {
    Activate(box);
    auto* combo = qobject_cast<QComboBox*>(DriverOf(box).Widget(ControlName(box)));
    ASSERT_NE(combo, nullptr) << box << " is no drop-down box";
    QLineEdit* field = combo->lineEdit();
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(8, field->height() / 2));
  }
  void DoubleClick(const std::string& control) override {
    Activate(control);
    DriverOf(control).DoubleClick(ControlName(control));
  }
  void Pick(const std::string& box, const std::string& item) override {
    DriverOf(box).PickItem(ControlName(box), item);
  }

  std::vector<Box> TakeBoxes(std::size_t) override {
    std::vector<Box> boxes;
    for (; taken_ < dialogs.messages.size(); ++taken_) {
      const ShownMessage& m = dialogs.messages[taken_];
      boxes.push_back({m.text, m.caption, m.flags});
    }
    return boxes;
  }
  bool Settle() override { return true; }  // the events were sent and handled

  std::string Text(const std::string& control) override { return DriverOf(control).Text(ControlName(control)); }
  std::string Focused() override {
    for (TForm* form : LiveForms()) {
      const std::string name = FormDriver(*form).FocusedName();
      if (!name.empty()) return form == zelmarin ? name : form->Name() + "." + name;
    }
    return {};
  }
  // The colour of most of the control's pixels as it draws itself.
  TColor DrawnColour(const std::string& control) override {
    const QImage picture = DriverOf(control).Widget(ControlName(control))->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y) & 0xFFFFFF];
    }
    QRgb most = 0;
    int count = -1;
    for (const auto& [rgb, n] : counts) {
      if (n > count) {
        most = rgb;
        count = n;
      }
    }
    return RGB(qRed(most), qGreen(most), qBlue(most));
  }
  TColor Resolved(TColor colour) override {
    const QColor c = ToQColor(colour);
    return RGB(c.red(), c.green(), c.blue());
  }
  bool FormShown(const std::string& form) override { return FormNamed(form).Visible(); }
  Frame OuterFrame(const std::string& form) override {
    TForm& f = FormNamed(form);
    return {f.OuterLeft(), f.OuterTop(), f.OuterWidth(), f.OuterHeight()};
  }
  int ActiveInput() override { return CalcState.ActiveInput; }
  std::string CannotCheck(const Check&) override { return {}; }
  bool SeesBoxFlags() override { return true; }

 private:
  static TForm& FormNamed(const std::string& name) {
    for (TForm* form : LiveForms()) {
      if (form->Name() == name) return *form;
    }
    throw std::runtime_error("no form " + name);
  }
  // "Edit1" is the main window's; "DopForm.SinButton" another form's.
  static FormDriver DriverOf(const std::string& control) {
    const std::size_t dot = control.find('.');
    if (dot == std::string::npos) return FormDriver([] { return static_cast<TForm*>(zelmarin); });
    TForm* form = &FormNamed(control.substr(0, dot));
    return FormDriver(*form);
  }
  static std::string ControlName(const std::string& control) {
    const std::size_t dot = control.find('.');
    return dot == std::string::npos ? control : control.substr(dot + 1);
  }

  // A click into a window activates it when no shown window is active (the opened list
  // of a box took the activation with it when it closed), as the window system does; the
  // offscreen platform has no window manager to do it.
  static void Activate(const std::string& control) {
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || !active->isVisible()) {
      QApplication::setActiveWindow(DriverOf(control).Widget(ControlName(control))->window());
    }
  }

  std::size_t taken_ = 0;
};

TEST_F(WindowCasesTest, EveryCaseOfTheSharedTable) {
  for (const window_cases::Case& c : window_cases::Cases()) window_cases::Run(c, *this);
}

}  // namespace
