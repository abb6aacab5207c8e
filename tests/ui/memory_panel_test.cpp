// The memory panel on the real windows: its layout, the three store buttons of the
// main window and the docking at its right edge, recall into the active input, the
// drag with the left or middle button, hiding by a double click, the hints, and the
// overflow of the placement.

#include <QApplication>
#include <QTest>
#include <climits>

#include "Unit3/memory_form.h"
#include "core/cp1251.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/drag.h"
#include "zelmarin1/main_window.h"

namespace {

class MemoryPanelTest : public ProgramTest {
 protected:
  // The panel's top-left corner on the main window's top-right corner (outer frames).
  static void ExpectDockedAtTheRightEdge() {
    EXPECT_TRUE(MemoryForm->Visible());
    EXPECT_EQ(MemoryForm->OuterTop(), zelmarin->OuterTop());
    EXPECT_EQ(MemoryForm->OuterLeft(), zelmarin->OuterLeft() + zelmarin->OuterWidth());
  }

  // The three values stored from the main window's fields as the program wrote them.
  void StoreAll(const char* first, const char* second, const char* result) {
    zelmarin->Edit1.SetText(Utf8ToCp1251(first));
    zelmarin->Edit2.SetText(Utf8ToCp1251(second));
    zelmarin->EditResult.SetText(Utf8ToCp1251(result));
    ui.Click("Button1");
    ui.Click("Button2");
    ui.Click("Button8");
  }

  // A press of `button` on the panel's control (its background for ""), a move of the
  // mouse by `by` with the button held, and the release.
  void DragOnPanel(const std::string& control, Qt::MouseButton button, QPoint by) {
    QWidget* widget = control.empty() ? MemoryForm->Widget() : mem.Widget(control);
    const QPoint at = control.empty() ? QPoint(10, 5) : widget->rect().center();
    MouseDrag drag(widget, at, button);
    drag.MoveBy(by);
    drag.Release();
  }

  std::vector<ShownMessage> ErrorReports() const {
    std::vector<ShownMessage> reports;
    for (const ShownMessage& m : dialogs.messages) {
      if (m.kind == TMessageKind::PlainDialog) reports.push_back(m);
    }
    return reports;
  }

  FormDriver mem{[] { return static_cast<TForm*>(MemoryForm); }};
};

// ---- Layout and window ----

TEST_F(MemoryPanelTest, ControlsSitAtTheirPlacesWithTheirCaptionsAndColours) {
  struct Place {
    const char* name;
    int left, top, width, height;
    const char* text;
    TColor colour;
    int tab;
  };
  // clang-format off
  const Place places[] = {
      // Self-sizing captions: the place is designed, the size is that of the text.
      {"Label1", 50, 1, -1, -1, "1 константа ", clMoneyGreen, -1},
      {"Edit1", 1, 14, 151, 24, "", clCream, 0},
      {"Label2", 50, 40, -1, -1, "2 константа", clMoneyGreen, -1},
      {"Edit2", 1, 54, 151, 24, "", clBtnFace, 1},
      {"Label3", 55, 77, -1, -1, "Результат", clMoneyGreen, -1},
      {"Edit3", 1, 90, 151, 24, "", clAqua, 2},
  };
  // clang-format on
  EXPECT_EQ(MemoryForm->Controls().size(), std::size(places));
  for (const Place& p : places) {
    const QWidget* widget = mem.Widget(p.name);
    EXPECT_EQ(widget->objectName().toStdString(), p.name);
    EXPECT_EQ(widget->pos(), QPoint(p.left, p.top)) << p.name;
    if (p.width >= 0) {
      EXPECT_EQ(widget->size(), QSize(p.width, p.height)) << p.name;
      const auto& edit = static_cast<const TEdit&>(mem.Control(p.name));
      EXPECT_TRUE(edit.ReadOnly()) << p.name;
      EXPECT_EQ(edit.MaxLength(), 0) << p.name << ": texts of any length";
      EXPECT_EQ(edit.Font().Height, 13) << p.name;
      EXPECT_EQ(mem.Color(p.name), p.colour) << p.name;
    } else {
      EXPECT_LE(widget->geometry().right(), MemoryForm->ClientWidth() - 1) << p.name;
    }
    EXPECT_EQ(mem.Text(p.name), p.text) << p.name;
    EXPECT_EQ(mem.Control(p.name).TabOrder(), p.tab) << p.name;
  }
  EXPECT_EQ(MemoryForm->ClientWidth(), 153);
  EXPECT_EQ(MemoryForm->ClientHeight(), 117);
  EXPECT_EQ(MemoryForm->Color(), clMoneyGreen);
  EXPECT_FALSE(MemoryForm->Visible());
}

TEST_F(MemoryPanelTest, TheStyleIsAPopUpWithAThinBorderAndTheMaximiseBitSet) {
  EXPECT_EQ(MemoryForm->CreationParams().Style, WS_POPUP | WS_BORDER | WS_MAXIMIZEBOX);
  const TWindowKind kind = WindowKindOf(MemoryForm->CreationParams());
  EXPECT_TRUE(kind.Frameless);
  EXPECT_TRUE(kind.BorderLine);
  EXPECT_FALSE(kind.Resizable);
  EXPECT_FALSE(kind.CloseButton);
}

// ---- Store ----

TEST_F(MemoryPanelTest, EachStoreButtonCopiesItsFieldIntoItsSlotAndDocksThePanel) {
  struct Store {
    const char* button;
    const char* field;
    const char* slot;
    const char* text;
  };
  const Store stores[] = {
      {"Button1", "Edit1", "Edit1", "12,5"},
      {"Button2", "Edit2", "Edit2", "-3E-7"},
      {"Button8", "EditResult", "Edit3", "1,23456789012346E4000"},
      {"Button1", "Edit1", "Edit1", ""},  // an empty field empties the slot
  };
  for (const Store& s : stores) {
    SCOPED_TRACE(s.button);
    static_cast<TEdit&>(ui.Control(s.field)).SetText(Utf8ToCp1251(s.text));
    const std::uint8_t active = CalcState.ActiveInput;
    const TColor edit1 = ui.Color("Edit1"), edit2 = ui.Color("Edit2"), result = ui.Color("EditResult");
    ui.Click(s.button);
    EXPECT_EQ(mem.Text(s.slot), s.text);
    EXPECT_EQ(ui.Text(s.field), s.text);
    ExpectDockedAtTheRightEdge();
    // The main window's fields and state are not touched.
    EXPECT_EQ(CalcState.ActiveInput, active);
    EXPECT_EQ(ui.Color("Edit1"), edit1);
    EXPECT_EQ(ui.Color("Edit2"), edit2);
    EXPECT_EQ(ui.Color("EditResult"), result);
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MemoryPanelTest, AStoreBringsADraggedPanelBackToTheMainWindowsRightEdge) {
  StoreAll("1", "2", "3");
  DragOnPanel("", Qt::LeftButton, QPoint(40, 70));
  ASSERT_NE(MemoryForm->OuterLeft(), zelmarin->OuterLeft() + zelmarin->OuterWidth());
  ui.Click("Button2");
  ExpectDockedAtTheRightEdge();
  // After the main window moved, the next store docks the panel at its new place.
  zelmarin->SetOuterLeft(250);
  zelmarin->SetOuterTop(320);
  ui.Click("Button8");
  ExpectDockedAtTheRightEdge();
  EXPECT_EQ(mem.Text("Edit1"), "1");
  EXPECT_EQ(mem.Text("Edit2"), "2");
  EXPECT_EQ(mem.Text("Edit3"), "3");
}

// ---- Recall ----

// How the case makes its field the active one.
enum class Reach { Start, ClickEdit2, DownArrow, PickOperation, Calculate };
struct RecallCase {
  const char* name;
  Reach reach;
  std::uint8_t active;
  const char* slot;
  const char* edit1;  // the main window's inputs afterwards
  const char* edit2;
};

void PrintTo(const RecallCase& c, std::ostream* os) { *os << c.name; }

class MemoryRecallTest : public MemoryPanelTest, public ::testing::WithParamInterface<RecallCase> {};

TEST_P(MemoryRecallTest, ADoubleClickOnASlotCopiesItIntoTheActiveInputOnly) {
  const RecallCase& c = GetParam();
  StoreAll("10", "20", "30");
  switch (c.reach) {
    case Reach::Start: break;
    case Reach::ClickEdit2: ui.Click("Edit2"); break;
    case Reach::DownArrow:
      ui.Focus("Edit1");
      ui.Press(Qt::Key_Down);
      break;
    case Reach::PickOperation: ui.PickItem("ComboBox1", "+"); break;
    case Reach::Calculate:
      zelmarin->Edit1.SetText("");
      zelmarin->Edit2.SetText("");
      ui.TypeInto("Edit1", "7\r");
      ui.Type("-");
      ui.Type("2\r");
      break;
  }
  if (c.reach != Reach::Calculate) {
    zelmarin->Edit1.SetText("a");
    zelmarin->Edit2.SetText("b");
  }
  ASSERT_EQ(CalcState.ActiveInput, c.active);
  const TColor edit1 = ui.Color("Edit1"), edit2 = ui.Color("Edit2");
  const std::string focused = ui.FocusedName();
  mem.DoubleClick(c.slot);
  EXPECT_EQ(ui.Text("Edit1"), c.edit1);
  EXPECT_EQ(ui.Text("Edit2"), c.edit2);
  EXPECT_EQ(CalcState.ActiveInput, c.active);
  EXPECT_EQ(ui.Color("Edit1"), edit1);
  EXPECT_EQ(ui.Color("Edit2"), edit2);
  EXPECT_EQ(ui.FocusedName(), focused);
  EXPECT_TRUE(MemoryForm->Visible()) << "a double click on a slot does not hide the panel";
  EXPECT_EQ(mem.Text("Edit1"), "10");
  EXPECT_EQ(mem.Text("Edit2"), "20");
  EXPECT_EQ(mem.Text("Edit3"), "30");
}

// The calculation "7 - 2" leaves Edit1 "7" and Edit2 "2"; the other cases start from
// Edit1 "a" and Edit2 "b".
const RecallCase kRecallCases[] = {
    {"AtStartIntoEdit1", Reach::Start, 1, "Edit1", "10", "b"},
    {"AtStartTheResultIntoEdit1", Reach::Start, 1, "Edit3", "30", "b"},
    {"AfterAClickInEdit2", Reach::ClickEdit2, 2, "Edit2", "a", "20"},
    {"AfterTheDownArrowIntoEdit2", Reach::DownArrow, 2, "Edit3", "a", "30"},
    {"NothingForTheOperationBox", Reach::PickOperation, 0, "Edit1", "a", "b"},
    {"NothingForTheResultField", Reach::Calculate, 3, "Edit2", "7", "2"},
};
INSTANTIATE_TEST_SUITE_P(Recall, MemoryRecallTest, ::testing::ValuesIn(kRecallCases),
                         [](const ::testing::TestParamInfo<RecallCase>& info) { return info.param.name; });

// A recalled text is an ordinary change of the input: a different one makes the
// result stale and, in Edit2, cancels the running calculation's pending operator; the
// text the input already holds changes nothing.
TEST_F(MemoryPanelTest, RecallIntoEdit2CancelsAPendingOperatorUnlessTheTextIsTheSame) {
  zelmarin->Edit2.SetText("20");
  ui.Click("Button2");
  ui.TypeInto("Edit1", "5+");
  ASSERT_EQ(CalcState.PendingOperator, '+');
  ui.Press(Qt::Key_Down);  // Edit2 becomes the active input; the operator stays pending
  ASSERT_EQ(CalcState.ActiveInput, 2);
  ASSERT_EQ(CalcState.PendingOperator, '+');
  mem.DoubleClick("Edit2");  // "20" over "20": no change
  EXPECT_EQ(CalcState.PendingOperator, '+');
  zelmarin->Edit2.SetText("7");
  CalcState.PendingOperator = '+';
  mem.DoubleClick("Edit2");
  EXPECT_EQ(ui.Text("Edit2"), "20");
  EXPECT_EQ(CalcState.PendingOperator, 0);
  EXPECT_EQ(ui.Color("EditResult"), clMaroon);
  EXPECT_EQ(ui.Text("Label1"), "+") << "the label is not touched";
}

// ---- Drag and hide ----

TEST_F(MemoryPanelTest, TheLeftOrMiddleButtonDragsByTheBackgroundOrACaptionAndTheRightOneDoesNothing) {
  struct Press {
    const char* control;
    Qt::MouseButton button;
    bool drags;
  };
  // clang-format off
  const Press presses[] = {
      {"", Qt::LeftButton, true},          {"", Qt::MiddleButton, true},       {"", Qt::RightButton, false},
      {"Label1", Qt::LeftButton, true},    {"Label2", Qt::MiddleButton, true}, {"Label3", Qt::LeftButton, true},
      {"Label3", Qt::RightButton, false},  {"Edit1", Qt::LeftButton, false},   {"Edit3", Qt::MiddleButton, false},
  };
  // clang-format on
  StoreAll("1", "2", "3");
  for (const Press& p : presses) {
    SCOPED_TRACE(std::string(*p.control ? p.control : "background") + " " + std::to_string(p.button));
    QWidget* widget = *p.control ? mem.Widget(p.control) : MemoryForm->Widget();
    const QPoint at = *p.control ? widget->rect().center() : QPoint(10, 5);
    const QPoint start = MemoryForm->Window()->pos();
    MouseDrag drag(widget, at, p.button);
    EXPECT_EQ(WindowMoveInProgress(), p.drags);
    drag.MoveBy(QPoint(30, 20));
    drag.Release();
    EXPECT_FALSE(WindowMoveInProgress());
    EXPECT_EQ(MemoryForm->Window()->pos(), p.drags ? start + QPoint(30, 20) : start);
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MemoryPanelTest, ADoubleClickOnTheBackgroundHidesThePanelAndAStoreShowsItWithItsTexts) {
  StoreAll("1", "2", "3");
  mem.DoubleClick("Label2");  // a caption does not hide
  EXPECT_TRUE(MemoryForm->Visible());
  DoubleClickAt(MemoryForm->Widget(), QPoint(10, 5));
  EXPECT_FALSE(MemoryForm->Visible());
  EXPECT_FALSE(WindowMoveInProgress());
  zelmarin->Edit2.SetText("22");
  ui.Click("Button2");
  ExpectDockedAtTheRightEdge();
  EXPECT_EQ(mem.Text("Edit1"), "1");
  EXPECT_EQ(mem.Text("Edit2"), "22");
  EXPECT_EQ(mem.Text("Edit3"), "3");
}

// ---- Hints ----

TEST_F(MemoryPanelTest, TheFieldsAndTheBackgroundWriteTheirHintsAndTheCaptionsNone) {
  StoreAll("1", "2", "3");
  const char* field = "Двойной клик - перенос значения в активное окно ввода";
  const char* background = "Двойной клик на форме закроет панель ПАМЯТИ";
  struct Move {
    const char* control;
    const char* hint;
  };
  // clang-format off
  const Move moves[] = {
      {"Edit1", field}, {"", background}, {"Label1", background}, {"Edit2", field},
      {"Label2", field}, {"Edit3", field}, {"Label3", field},     {"", background},
  };
  // clang-format on
  for (const Move& m : moves) {
    if (*m.control) mem.MoveMouseOver(m.control);
    else mem.MoveMouseOnForm(10, 5);
    EXPECT_EQ(ui.Text("StaticText1"), m.hint) << (*m.control ? m.control : "background");
  }
}

// ---- Overflow ----

// The left is the 32-bit sum of the main window's left and outer width. The main window
// is placed far out, where the window system still holds the whole window: one pixel
// further right than the farthest place where the docked panel fits the range, the sum
// overflows and the error report shows EIntOverflow after the text was copied and the
// top set; the panel is neither moved sideways nor shown.
TEST_F(MemoryPanelTest, ThePlacementIs32BitAndAnOverflowComesAfterTheTextAndTheTop) {
  const int mainWidth = zelmarin->OuterWidth();
  struct Case {
    const char* what;
    int mainLeft;
    bool overflows;
  };
  const Case cases[] = {
      {"the panel's right edge at the end of the range", INT_MAX - mainWidth - MemoryForm->OuterWidth() + 1, false},
      {"the main window's right edge at the end of the range, the sum one beyond", INT_MAX - mainWidth + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    MemoryForm->Hide();
    MemoryForm->SetOuterLeft(7);
    MemoryForm->SetOuterTop(9);
    zelmarin->SetOuterTop(240);
    zelmarin->SetOuterLeft(c.mainLeft);
    ASSERT_EQ(zelmarin->OuterLeft(), c.mainLeft);
    ASSERT_EQ(zelmarin->OuterWidth(), mainWidth);
    zelmarin->Edit1.SetText(c.overflows ? "42" : "41");
    ui.Click("Button1");
    EXPECT_EQ(mem.Text("Edit1"), c.overflows ? "42" : "41");
    EXPECT_EQ(MemoryForm->OuterTop(), zelmarin->OuterTop());
    if (c.overflows) {
      ASSERT_EQ(ErrorReports().size(), 1u);
      EXPECT_NE(ErrorReports()[0].text.find("EIntOverflow: Integer overflow"), std::string::npos);
      EXPECT_EQ(MemoryForm->OuterLeft(), 7);
      EXPECT_FALSE(MemoryForm->Visible());
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
      ExpectDockedAtTheRightEdge();
      EXPECT_EQ(static_cast<long long>(MemoryForm->OuterLeft()) + MemoryForm->OuterWidth() - 1, INT_MAX);
    }
  }
}

}  // namespace
