// The main window: layout, start state, the focus and colour rule of its own handlers,
// driven by real keys and clicks.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core/cp1251.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/qt/qt_internal.h"
#include "zelmarin1/main_window.h"

namespace {

using MainWindowTest = ProgramTest;

// ---- Layout ----

TEST_F(MainWindowTest, ControlsSitAtTheirDesignedPlaces) {
  struct Place {
    const char* name;
    int left, top, width, height;
    const char* text;
  };
  // clang-format off
  const Place places[] = {
      {"Edit1", 39, 2, 228, 30, ""},       {"Edit2", 37, 33, 228, 30, ""},
      {"Button1", 318, 7, 26, 20, "П->"},  {"Button2", 318, 37, 26, 20, "П->"},
      {"Button3", 266, 67, 52, 20, "="},   {"Button4", 266, 7, 26, 20, "C"},
      {"Button5", 292, 7, 26, 20, "/-/"},  {"Button6", 266, 37, 26, 20, "C"},
      {"Button7", 292, 37, 26, 20, "/-/"}, {"Button8", 318, 67, 26, 20, "П->"},
      {"ComboBox1", 1, 24, 36, 21, ""},    {"EditResult", 37, 64, 228, 30, ""},
      {"Panel1", 1, 96, 342, 3, ""},
      // Self-sizing, empty at start: their designed sizes.
      {"Label1", 26, 0, 5, 16, ""},        {"StaticText1", 1, 100, 4, 4, ""},
  };
  // clang-format on
  for (const Place& p : places) {
    // The table is checked row by row against the start state, so nothing may type into or resize
    // the window before this loop.
    const QWidget* widget = ui.Widget(p.name);
    EXPECT_EQ(widget->objectName().toStdString(), p.name);
    // The match is exact to the pixel: Edit1 has to start at 39 although Edit2 and EditResult
    // start at 37.
    EXPECT_EQ(widget->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.name;
    EXPECT_EQ(ui.Text(p.name), p.text) << p.name;
  }
  // The client area ends just past the controls: Panel1 covers columns 1 to 342 of 345, and
  // StaticText1, at its start size, rows 100 to 103 of 116.
  EXPECT_EQ(zelmarin->ClientWidth(), 345);
  EXPECT_EQ(zelmarin->ClientHeight(), 116);
  EXPECT_EQ(zelmarin->OuterLeft(), 191);
  EXPECT_EQ(zelmarin->OuterTop(), 109);
  // The caption is held in code page 1251 while the literal here is UTF-8, so comparing the bytes
  // without the conversion would fail.
  EXPECT_EQ(Cp1251ToUtf8(zelmarin->Caption()), "Зелмарин");
}

// The icon is the program's 32 x 32 picture: transparent round it, the dark frame of the
// little calculator from the fourth pixel of the second row.
TEST_F(MainWindowTest, TheWindowShowsTheProgramsIcon) {
  const QIcon icon = zelmarin->Window()->windowIcon();
  ASSERT_FALSE(icon.isNull());
  // With 32 x 32 as the only size, the pixmap requested below is not scaled from another one, and
  // the pixel positions are those of the picture itself.
  ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
  const QImage picture = icon.pixmap(32, 32).toImage();
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(2, 1)), 0);
  // Coordinates are column, then row, both from zero. qRgb gives an alpha of 255, so this also
  // requires the frame pixel to be opaque.
  EXPECT_EQ(picture.pixel(3, 1), qRgb(0x20, 0x30, 0x20));
}

// The list is made when it first opens, in the box's font.
TEST_F(MainWindowTest, TheOpenedOperationListShowsItsItemsInTheBoxsFontThirteenPixelsHigh) {
  auto* box = qobject_cast<QComboBox*>(ui.Widget("ComboBox1"));
  ASSERT_NE(box, nullptr);
  // This has to come before the call of view(), because Qt creates the list on that call too and
  // the check would then find it.
  EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr) << "the list is made before it opens";
  box->showPopup();
  const QAbstractItemView* view = box->view();
  EXPECT_TRUE(box->font().bold());
  EXPECT_EQ(view->font(), box->font());
  // Stops the test on a wrong count, since the loop below asks for the rectangles of exactly six
  // rows.
  ASSERT_EQ(view->model()->rowCount(), 6);
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(view->visualRect(view->model()->index(row, 0)).height(), 13) << row;
  }
  box->hidePopup();
}

// Each pass checks the focus first and then tabs on, so the first name is also the control focused
// at start. Eleven moves are checked; where the Tab after EditResult leads is not.
TEST_F(MainWindowTest, TabOrderFollowsTheDesign) {
  const char* order[] = {"Edit1",   "Edit2",   "Button1", "Button2", "Button3",   "Button4",
                         "Button5", "Button6", "Button7", "Button8", "ComboBox1", "EditResult"};
  for (const char* name : order) {
    EXPECT_EQ(ui.FocusedName(), name);
    ui.Press(Qt::Key_Tab);
  }
}

TEST_F(MainWindowTest, FieldsLimitsFontsAndColoursAreAsDesigned) {
  EXPECT_EQ(zelmarin->Edit1.MaxLength(), 22);
  EXPECT_EQ(zelmarin->Edit2.MaxLength(), 22);
  EXPECT_EQ(zelmarin->EditResult.MaxLength(), 23);
  EXPECT_TRUE(zelmarin->EditResult.ReadOnly());
  // ComboBox1 has the same colour as the form, unlike the inputs, whose colours follow the focus.
  EXPECT_EQ(zelmarin->Color(), clMoneyGreen);
  EXPECT_EQ(ui.Color("ComboBox1"), clMoneyGreen);
  EXPECT_EQ(zelmarin->Label1.Font().Color, clRed);
  EXPECT_TRUE(zelmarin->Label1.Font().Bold);
  EXPECT_EQ(zelmarin->Label1.Font().Height, 13);
  EXPECT_EQ(zelmarin->Edit1.Font().Height, 19);
  EXPECT_TRUE(zelmarin->Button3.Font().Bold);
  EXPECT_EQ(zelmarin->StaticText1.Font().Name, "Arial");
  EXPECT_EQ(zelmarin->ComboBox1.Items(), (std::vector<std::string>{"+", "-", "/", "*", "%", "^"}));
  EXPECT_EQ(ui.Widget("Button3")->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(ui.Widget("EditResult")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, TheInputsArePaintedInTheirColours) {
  // Reads the colour really painted, not the property. The point lies halfway down a field 30
  // pixels high, and the fields are empty here, so it hits background and not text.
  auto pixel = [&](const char* name) { return ui.Widget(name)->grab().toImage().pixel(10, 15); };
  EXPECT_EQ(pixel("Edit1"), qRgb(255, 255, 255));
  EXPECT_EQ(pixel("Edit2"), ToQColor(clBtnShadow).rgb());
  EXPECT_EQ(pixel("EditResult"), qRgb(128, 0, 0));
  // The Down key moves from Edit1 to Edit2, and the two colours have to change places: white marks
  // the active input, the button shadow the other.
  ui.Press(Qt::Key_Down);
  EXPECT_EQ(pixel("Edit1"), ToQColor(clBtnShadow).rgb());
  EXPECT_EQ(pixel("Edit2"), qRgb(255, 255, 255));
}

TEST_F(MainWindowTest, TheWindowCanNeitherBeMaximisedNorResized) {
  const TCreateParams& params = zelmarin->CreationParams();
  EXPECT_EQ(params.Style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
  // Comparing with the whole mask requires all three styles; a mere test for nonzero would pass
  // with one of them.
  EXPECT_EQ(params.Style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  const Qt::WindowFlags flags = zelmarin->Window()->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
  EXPECT_EQ(zelmarin->Window()->minimumSize(), zelmarin->Window()->maximumSize());
}

// The state table of the focus and colour rule is a group of cases of the table that both
// back-ends run (tests/window_cases/).

// ---- Other effects of the handlers ----

TEST_F(MainWindowTest, ClickInTheSecondInputDropsThePendingOperator) {
  // The state is written directly instead of typed, so the values below can only be changed by the
  // click.
  CalcState.PendingOperator = '+';
  CalcState.StartNewEntry = true;
  CalcState.Operand1 = 5;
  zelmarin->Label1.SetCaption("+");
  ui.Click("Edit2");
  EXPECT_EQ(CalcState.PendingOperator, 0);
  EXPECT_EQ(ui.Text("Label1"), "");
  // Only the operator and its label go; the entry flag and the first operand survive the click,
  // unlike with the clear buttons.
  EXPECT_TRUE(CalcState.StartNewEntry);
  EXPECT_EQ(CalcState.Operand1, 5);
}

TEST_F(MainWindowTest, ClearOfTheFirstRowResetsTheRunningCalculation) {
  zelmarin->Edit1.SetText("12");
  // The colour is set after the text, because the text change itself turns the field maroon. In
  // the other order the check after the click would prove nothing.
  zelmarin->EditResult.SetColor(clAqua);
  CalcState.PendingOperator = '*';
  CalcState.Operand1 = 3;
  zelmarin->Label1.SetCaption("*");
  ui.Click("Button4");
  EXPECT_EQ(ui.Text("Edit1"), "");
  EXPECT_EQ(ui.Color("EditResult"), clMaroon);  // through Edit1Change
  EXPECT_TRUE(CalcState.StartNewEntry);
  EXPECT_EQ(CalcState.PendingOperator, 0);
  EXPECT_EQ(CalcState.Operand1, 0);
  EXPECT_EQ(ui.Text("Label1"), "");
}

TEST_F(MainWindowTest, ClearOfTheSecondRowCancelsAPendingOperatorButLeavesTheLabel) {
  // The text comes first: a changed text in Edit2 cancels a pending operator, so writing it later
  // would clear the '-' before the button is clicked.
  zelmarin->Edit2.SetText("34");
  CalcState.PendingOperator = '-';
  CalcState.StartNewEntry = true;
  CalcState.Operand1 = 9;
  zelmarin->Label1.SetCaption("-");
  zelmarin->EditResult.SetColor(clAqua);
  ui.Click("Button6");
  EXPECT_EQ(ui.Text("Edit2"), "");
  EXPECT_EQ(CalcState.PendingOperator, 0);
  // The opposite of the first row's clear button, which leaves this flag true.
  EXPECT_FALSE(CalcState.StartNewEntry);
  EXPECT_EQ(CalcState.Operand1, 0);
  EXPECT_EQ(ui.Text("Label1"), "-");
  EXPECT_EQ(ui.Color("EditResult"), clMaroon);
}

TEST_F(MainWindowTest, ClearOfAnEmptySecondInputChangesNothingOfTheRunningCalculation) {
  // Edit2 is still empty as at start, so clearing it is no change of text, and neither the
  // operator nor the result colour may react.
  CalcState.PendingOperator = '-';
  zelmarin->EditResult.SetColor(clAqua);
  ui.Click("Button6");
  EXPECT_EQ(CalcState.PendingOperator, '-');
  EXPECT_EQ(ui.Color("EditResult"), clAqua);
}

TEST_F(MainWindowTest, SignButtonsToggleTheMinusAndPutTheCaretAtTheEnd) {
  // One leading minus is removed if there is one, otherwise one is added: "--5" becomes "-5", and
  // "-7E-3" loses its first minus but keeps that of the exponent.
  struct Case {
    const char* button;
    const char* field;
    const char* before;
    const char* after;
  };
  // clang-format off
  const Case cases[] = {
      {"Button5", "Edit1", "", "-"},        {"Button5", "Edit1", "-", ""},
      {"Button5", "Edit1", "12,5", "-12,5"}, {"Button5", "Edit1", "-7E-3", "7E-3"},
      {"Button7", "Edit2", "", "-"},        {"Button7", "Edit2", "--5", "-5"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The cast is unchecked, so the field column may name only TEdit controls.
    TEdit& field = static_cast<TEdit&>(ui.Control(c.field));
    field.SetText(Utf8ToCp1251(c.before));
    // Starts the caret at the front, so that its place at the end must come from the click.
    field.SetSelStart(0);
    zelmarin->EditResult.SetColor(clAqua);
    ui.Click(c.button);
    EXPECT_EQ(ui.Text(c.field), c.after) << c.button << " on '" << c.before << "'";
    // The byte count equals the caret position because these texts are plain ASCII: "-12,5" gives
    // 5.
    EXPECT_EQ(field.SelStart(), static_cast<int>(std::string(c.after).size()));
    EXPECT_EQ(ui.FocusedName(), c.field);
    EXPECT_EQ(ui.Color("EditResult"), clMaroon) << "every change of an input makes the result stale";
  }
}

TEST_F(MainWindowTest, AnyChangeOfAnInputMakesTheResultStaleAlsoWhenTheProgramWritesIt) {
  // The cases build on each other: the second "5" is no change only because the first case wrote
  // it, and the empty text is one only because "7" stands in Edit2.
  struct Case {
    const char* field;
    const char* text;
    TColor result;
  };
  // clang-format off
  const Case cases[] = {
      {"Edit1", "5", clMaroon}, {"Edit1", "5", clAqua},  // the same text is no change
      {"Edit2", "7", clMaroon}, {"Edit2", "", clMaroon},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Repainted for every case, as the case before may have left the field maroon.
    zelmarin->EditResult.SetColor(clAqua);
    static_cast<TEdit&>(ui.Control(c.field)).SetText(c.text);
    EXPECT_EQ(ui.Color("EditResult"), c.result) << c.field << " := '" << c.text << "'";
  }
}

TEST_F(MainWindowTest, TypingIntoAnInputMakesTheResultStale) {
  zelmarin->EditResult.SetColor(clAqua);
  // No field is named, so the key goes to Edit1, which has the focus at start.
  ui.Type("1");
  EXPECT_EQ(ui.Color("EditResult"), clMaroon);
}

// ---- Help and exit ----

TEST_F(MainWindowTest, HelpOpensAtTheTopicOfTheMenuItemOrTheFocusedControl) {
  // A null anchor means that the action must open no help at all.
  struct Case {
    const char* event;
    std::function<void(FormDriver&)> act;
    const char* anchor;
  };
  // clang-format off
  const Case cases[] = {
      {"menu Помощь", [](FormDriver& ui) { ui.ChooseMenu("Hlp"); }, "context-1"},
      {"F1 in Edit1", [](FormDriver& ui) { ui.Focus("Edit1"); ui.Press(Qt::Key_F1); }, "context-4429180"},
      {"F1 in ComboBox1", [](FormDriver& ui) { ui.Focus("ComboBox1"); ui.Press(Qt::Key_F1); }, "keyword-Операции"},
      {"F1 in Edit2, which has no topic", [](FormDriver& ui) { ui.Focus("Edit2"); ui.Press(Qt::Key_F1); }, nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Emptied for each case, so that the count of one below belongs to this action alone.
    dialogs.help.clear();
    c.act(ui);
    if (c.anchor == nullptr) {
      EXPECT_TRUE(dialogs.help.empty()) << c.event;
      continue;
    }
    ASSERT_EQ(dialogs.help.size(), 1u) << c.event;
    EXPECT_EQ(dialogs.help[0].File, "DEDAVI.HLP");
    EXPECT_EQ(dialogs.help[0].Anchor, c.anchor) << c.event;
  }
}

TEST_F(MainWindowTest, ExitClosesTheMainWindow) {
  ui.ChooseMenu("N5");
  // Exit is judged by the main window no longer being visible, not by the end of the process.
  EXPECT_FALSE(zelmarin->Visible());
}

TEST_F(MainWindowTest, TheMenuHasItsItemsInOrder) {
  const QList<QAction*> top = zelmarin->Window()->findChild<QWidget*>("MainMenu1")->actions();
  ASSERT_EQ(top.size(), 3);
  EXPECT_EQ(top[0]->text().toStdString(), "Доп. функции");
  EXPECT_EQ(top[1]->text().toStdString(), "?");
  EXPECT_EQ(top[2]->text().toStdString(), "Выход");
  // Stops here if the "?" item has no submenu, since the next line goes through that pointer.
  ASSERT_NE(top[1]->menu(), nullptr);
  const QList<QAction*> sub = top[1]->menu()->actions();
  ASSERT_EQ(sub.size(), 2);
  // The object name matters as well as the text: the help test chooses this item as "Hlp".
  EXPECT_EQ(sub[0]->objectName().toStdString(), "Hlp");
  EXPECT_EQ(sub[0]->text().toStdString(), "Помощь");
  EXPECT_EQ(sub[1]->objectName().toStdString(), "N4");
  EXPECT_EQ(sub[1]->text().toStdString(), "О программе");
}

}  // namespace
