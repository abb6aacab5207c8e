// The window system's own texts are Russian like the program's, whatever the user's
// locale (this test runs under an English one): the fields' context menu, opened with
// the right mouse button. Its Paste keeps to the field's maximum length as typing does.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "tests/ui/ui_fixture.h"
#include "zelmarin1/main_window.h"

namespace {

using ToolkitTextsTest = ProgramTest;

// The context menu of a field, as a right click opens it.
QMenu* OpenContextMenu(QWidget* field) {
  const QPoint at = field->rect().center();
  QTest::mouseClick(field, Qt::RightButton, Qt::NoModifier, at);
  if (qobject_cast<QMenu*>(QApplication::activePopupWidget()) == nullptr) {
    // Not every platform turns the right button into the context-menu request itself.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &request);
  }
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// An item's text as the menu shows it: no mnemonic mark, no shortcut.
std::string Shown(const QAction* action) {
  QString text = action->text();
  text = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
  return text.remove(QLatin1Char('&')).toStdString();
}

QAction* Item(QMenu* menu, const std::string& shown) {
  for (QAction* action : menu->actions()) {
    if (Shown(action) == shown) return action;
  }
  return nullptr;
}

TEST_F(ToolkitTextsTest, TheFieldsContextMenuIsInRussian) {
  for (const char* field : {"Edit1", "Edit2", "EditResult", "ComboBox1"}) {
    SCOPED_TRACE(field);
    QWidget* widget = ui.Widget(field);
    if (auto* box = qobject_cast<QComboBox*>(widget)) widget = box->lineEdit();
    QMenu* menu = OpenContextMenu(widget);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) items.push_back(Shown(action));
    }
    const std::vector<std::string> expected =
        static_cast<QLineEdit*>(widget)->isReadOnly()
            ? std::vector<std::string>{"Копировать", "Выделить всё"}
            : std::vector<std::string>{"Отменить действие", "Повторить действие", "Вырезать", "Копировать", "Вставить",
                                       "Удалить",           "Выделить всё"};
    EXPECT_EQ(items, expected);
    menu->close();
  }
}

// The menu names the keys of its items only where the keys do what it says. In the two
// inputs and the operation box every key that gives a character (Ctrl+Z gives 26, Ctrl+A
// 1) goes to the field's own filter, which lets none of them through: there the items name
// no keys. The result field filters nothing: its menu names them, and they work.
TEST_F(ToolkitTextsTest, TheFieldsMenuNamesAKeyOnlyWhereTheKeyWorks) {
  for (const char* field : {"Edit1", "Edit2", "ComboBox1"}) {
    SCOPED_TRACE(field);
    QWidget* widget = ui.Widget(field);
    if (auto* box = qobject_cast<QComboBox*>(widget)) widget = box->lineEdit();
    QMenu* menu = OpenContextMenu(widget);
    ASSERT_NE(menu, nullptr);
    for (const QAction* action : menu->actions()) {
      EXPECT_FALSE(action->text().contains(QLatin1Char('\t'))) << action->text().toStdString();
    }
    menu->close();
  }
  ui.TypeInto("Edit1", "7\r-2\r");
  ASSERT_EQ(ui.Text("EditResult"), "5");
  QMenu* menu = OpenContextMenu(ui.Widget("EditResult"));
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> keys;
  for (const QAction* action : menu->actions()) {
    const QString text = action->text();
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0)
      keys.push_back(text.mid(tab + 1).toStdString());
  }
  menu->close();
  EXPECT_EQ(keys, (std::vector<std::string>{"Ctrl+C", "Ctrl+A"}));
  auto* result = static_cast<QLineEdit*>(ui.Widget("EditResult"));
  result->setFocus(Qt::MouseFocusReason);
  result->deselect();
  QApplication::clipboard()->setText(QStringLiteral("x"));
  ui.Press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(result->selectedText().toStdString(), "5");
  ui.Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "5");
}

// A paste from the menu adds only what fits beside the text that stays, 22 characters
// in all, as typing and Ctrl+V do.
TEST_F(ToolkitTextsTest, PasteFromTheContextMenuKeepsToTheMaximumLength) {
  struct Row {
    const char* field;
    const char* before;
    const char* expected;
  };
  const Row rows[] = {
      {"Edit1", "", "1234567890123456789012"},
      {"Edit2", "", "1234567890123456789012"},
      {"Edit2", "99", "9912345678901234567890"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " '" + row.before + "'");
    ui.Click("Button4");
    ui.Click("Button6");
    if (*row.before != '\0') ui.TypeInto(row.field, row.before);
    QApplication::clipboard()->setText(QStringLiteral("123456789012345678901234567890"));
    auto* field = static_cast<QLineEdit*>(ui.Widget(row.field));
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
    QMenu* menu = OpenContextMenu(field);
    ASSERT_NE(menu, nullptr);
    QAction* paste = Item(menu, "Вставить");
    ASSERT_NE(paste, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    EXPECT_EQ(ui.Text(row.field), row.expected);
  }
}

}  // namespace
