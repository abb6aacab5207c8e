// The extra functions panel on the real windows: its layout and pictures, the function
// buttons on every target, Pi and Exp+/-, the angle unit, the hints, the window style
// and the drag by its surface, and the menu item that docks it at the main window.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <climits>
#include <set>

#include "Unit4/button_pictures.h"
#include "Unit4/dop_form.h"
#include "core/cp1251.h"
#include "core/number_text.h"
#include "core/unary_functions.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/drag.h"
#include "window_layer/qt/qt_internal.h"
#include "zelmarin1/main_window.h"

namespace {

using TextFunction = std::string (*)(const std::string&);

class ExtraFunctionsPanelTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ui.ChooseMenu("N1");
    ASSERT_TRUE(DopForm->Visible());
  }

  // A click on a panel button as a user makes it: the window system activates the
  // panel's window first.
  void ClickOnPanel(const std::string& name) {
    QApplication::setActiveWindow(DopForm->Window());
    dop.Click(name);
  }

  // The three fields hold `text`, written by the program.
  static void FillFields(const std::string& text) {
    zelmarin->Edit1.SetText(text);
    zelmarin->Edit2.SetText(text);
    zelmarin->EditResult.SetText(text);
  }

  // A finished two-operand calculation "7 - 2": the result field holds "5", has the
  // focus and is the active field (3).
  void CalculateIntoTheResultField() {
    ui.TypeInto("Edit1", "7\r");
    ui.Type("-");
    ui.Type("2\r");
    ASSERT_EQ(ui.Text("EditResult"), "5");
    ASSERT_EQ(CalcState.ActiveInput, 3);
  }

  std::vector<ShownMessage> ErrorReports() const {
    std::vector<ShownMessage> reports;
    for (const ShownMessage& m : dialogs.messages) {
      if (m.kind == TMessageKind::PlainDialog) reports.push_back(m);
    }
    return reports;
  }

  FormDriver dop{[] { return static_cast<TForm*>(DopForm); }};
};

// The ten function buttons. The input "4" gives ten different results, so a button
// wired to another function than its own shows.
struct FunctionButton {
  const char* name;
  TextFunction function;
};
// clang-format off
const FunctionButton kFunctionButtons[] = {
    {"KorButton", RootText},   {"BtnKvadrat", SquareText}, {"OneDivXButton", ReciprocalText},
    {"FactorButton", FactorialText}, {"LogButton", LnText}, {"Button1", LgText},
    {"SinButton", SinText},    {"CosButton", CosText},     {"TgButton", TgText},
    {"CtgButton", CtgText},
};
// clang-format on
constexpr const char* kInput = "4";

// ---- Layout ----

TEST_F(ExtraFunctionsPanelTest, SixteenControlsSitAtTheirPlacesWithTheirCaptions) {
  struct Place {
    const char* name;
    int left, top, width, height;
    const char* caption;
    int tab;
  };
  // clang-format off
  const Place places[] = {
      {"RadioButton1", 47, 1, 14, 14, "RadioButton1", 0}, {"RadioButton2", 47, 14, 16, 18, "RadioButton2", 1},
      {"SinButton", 30, 56, 26, 20, "Sin", 2},            {"CosButton", 2, 56, 26, 20, "Cos", 3},
      {"TgButton", 30, 80, 26, 20, "Tg", 4},              {"OneDivXButton", 58, 33, 26, 20, "1/ X", 5},
      {"CtgButton", 2, 80, 26, 20, "Ctg", 6},             {"LogButton", 3, 33, 26, 20, "Ln", 7},
      {"FactorButton", 86, 56, 26, 20, "n!", 8},          {"KorButton", 58, 56, 26, 20, "", 9},
      {"PiButton", 2, 7, 26, 20, "Pi", 10},               {"BtnKvadrat", 86, 33, 26, 20, "", 11},
      {"ButtonExp", 58, 80, 54, 20, "Exp+/-", 12},        {"Button1", 30, 33, 26, 20, "Lg", 13},
      // Self-sizing labels: the place is designed, the size is that of the text.
      {"Label1", 67, -1, -1, -1, "радианы", -1},          {"Label2", 64, 14, -1, -1, "градусы", -1},
  };
  // clang-format on
  EXPECT_EQ(DopForm->Controls().size(), std::size(places));
  for (const Place& p : places) {
    const QWidget* widget = dop.Widget(p.name);
    EXPECT_EQ(widget->objectName().toStdString(), p.name);
    EXPECT_EQ(widget->pos(), QPoint(p.left, p.top)) << p.name;
    if (p.width >= 0) {
      EXPECT_EQ(widget->size(), QSize(p.width, p.height)) << p.name;
    }
    EXPECT_EQ(dop.Control(p.name).TabOrder(), p.tab) << p.name;
    const auto* radio = dynamic_cast<const TRadioButton*>(&dop.Control(p.name));
    EXPECT_EQ(radio != nullptr ? Cp1251ToUtf8(radio->Caption()) : dop.Text(p.name), p.caption) << p.name;
    EXPECT_EQ(dop.Control(p.name).Font().Name, "Arial") << p.name;
    EXPECT_EQ(dop.Control(p.name).Font().Height, 11) << p.name;
  }
  EXPECT_EQ(DopForm->ClientWidth(), 115);
  EXPECT_EQ(DopForm->ClientHeight(), 103);
  EXPECT_EQ(DopForm->Color(), clMoneyGreen);
  EXPECT_TRUE(DopForm->RadioButton1.Checked());
  EXPECT_FALSE(DopForm->RadioButton2.Checked());
}

// "радианы" and "градусы" are whole inside the panel, right of their radio buttons, in
// the face that draws the panel's Arial here (Liberation Sans), and in DejaVu Sans, which
// a machine without the Liberation faces draws (window_layer/fonts.h), and which is
// wider: there they are drawn narrower.
TEST_F(ExtraFunctionsPanelTest, TheLabelsAreNotCutAndStayRightOfTheirRadioButtonsWhateverTheFace) {
  for (const char* face : {"Arial", "DejaVu Sans"}) {
    SCOPED_TRACE(face);
    for (const char* name : {"Label1", "Label2"}) {
      TControl& control = dop.Control(name);
      TFont font = control.Font();
      font.Name = face;
      control.SetFont(font);
      const QWidget* label = dop.Widget(name);
      const QFontMetrics metrics(label->font());
      EXPECT_GE(label->width(), metrics.horizontalAdvance(ToQString(Utf8ToCp1251(dop.Text(name))))) << name;
      EXPECT_LE(label->geometry().right(), DopForm->ClientWidth() - 1) << name;
    }
    EXPECT_GT(dop.Widget("Label1")->x(), dop.Widget("RadioButton1")->geometry().right());
    EXPECT_GT(dop.Widget("Label2")->x(), dop.Widget("RadioButton2")->geometry().right());
  }
}

// ---- Pictures ----

TEST(ButtonPictures, AreTenByTenOnTheGreyKeyInTheirColours) {
  const TColor key = RGB(160, 160, 164);
  struct Picture {
    const char* name;
    TGlyph glyph;
    std::set<TColor> colours;
  };
  const Picture pictures[] = {
      {"KorButton", KorButtonPicture(), {key, RGB(0, 0, 64)}},
      {"BtnKvadrat", BtnKvadratPicture(), {key, RGB(0, 0, 64), RGB(0, 0, 0)}},
  };
  for (const Picture& p : pictures) {
    ASSERT_EQ(p.glyph.Width, 10) << p.name;
    ASSERT_EQ(p.glyph.Height, 10) << p.name;
    ASSERT_EQ(p.glyph.Pixels.size(), 100u) << p.name;
    EXPECT_EQ(p.glyph.Pixels[90], key) << p.name << ": the bottom-left pixel is the key";
    EXPECT_EQ(std::set<TColor>(p.glyph.Pixels.begin(), p.glyph.Pixels.end()), p.colours) << p.name;
  }
}

TEST(ButtonPictures, PicturesOutsideTheFilesSubsetGiveNoGlyph) {
  struct Case {
    std::vector<const char*> lines;
    const char* why;
  };
  const Case cases[] = {
      {{"2 1 1 1", ". c #A0A0A4", ".."}, "a well-formed picture, as a reference"},
      {{"2 2 1 1", ". c #A0A0A4", ".."}, "a row missing"},
      {{"2 1 1 1", ". c #A0A0A4", ".x"}, "an unknown key"},
      {{"2 1 1 1", ". c None", ".."}, "a colour by name"},
      {{"2 1 1 1", ". c #A0A0A4", "..."}, "a row too long"},
      {{"2 1 1 2", ".. c #A0A0A4", "...."}, "two-character keys"},
      {{"0 0 1 1", ". c #A0A0A4"}, "no pixels"},
      {{"x"}, "no header"},
  };
  for (const Case& c : cases) {
    const TGlyph glyph = GlyphFromXpm(c.lines.data(), static_cast<int>(c.lines.size()));
    const bool reference = &c == &cases[0];
    EXPECT_EQ(glyph.Pixels.empty(), !reference) << c.why;
  }
}

// The picture shows on its button, centred, in its exact colours, and the key colour
// lets the button's face show through.
TEST_F(ExtraFunctionsPanelTest, ThePictureButtonsShowTheirPicturesCentredWithTheKeyTransparent) {
  const QRgb key = qRgb(160, 160, 164);
  const std::pair<const char*, TGlyph> buttons[] = {{"KorButton", KorButtonPicture()},
                                                    {"BtnKvadrat", BtnKvadratPicture()}};
  for (const auto& [name, glyph] : buttons) {
    const QImage image = dop.Widget(name)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<QPoint> matches;
    for (int oy = 0; oy + glyph.Height <= image.height(); ++oy) {
      for (int ox = 0; ox + glyph.Width <= image.width(); ++ox) {
        bool match = true;
        for (int y = 0; y < glyph.Height && match; ++y) {
          for (int x = 0; x < glyph.Width && match; ++x) {
            const TColor c = glyph.Pixels[static_cast<std::size_t>(y * glyph.Width + x)];
            const QRgb shown = image.pixel(ox + x, oy + y) & 0xFFFFFF;
            const QRgb wanted = ToQColor(c).rgb() & 0xFFFFFF;
            match = c == RGB(160, 160, 164) ? shown != (key & 0xFFFFFF) && shown != (qRgb(0, 0, 64) & 0xFFFFFF)
                                            : shown == wanted;
          }
        }
        if (match) matches.emplace_back(ox, oy);
      }
    }
    ASSERT_EQ(matches.size(), 1u) << name;
    EXPECT_NEAR(matches[0].x(), (image.width() - glyph.Width) / 2, 1) << name;
    EXPECT_NEAR(matches[0].y(), (image.height() - glyph.Height) / 2, 1) << name;
  }
}

// ---- Function buttons ----

TEST_F(ExtraFunctionsPanelTest, FunctionButtonsRewriteTheActiveInputWhichTakesTheFocusWithTheCaretAtTheEnd) {
  std::set<std::string> results;
  for (const FunctionButton& b : kFunctionButtons) results.insert(b.function(kInput));
  ASSERT_EQ(results.size(), std::size(kFunctionButtons)) << "the input tells the functions apart";

  struct Target {
    const char* input;
    const char* other;
  };
  for (const Target& t : {Target{"Edit1", "Edit2"}, Target{"Edit2", "Edit1"}}) {
    for (const FunctionButton& b : kFunctionButtons) {
      SCOPED_TRACE(std::string(t.input) + " " + b.name);
      FillFields(kInput);
      ui.Click(t.input);  // the active input
      ui.Focus("Button3");
      ClickOnPanel(b.name);
      EXPECT_EQ(ui.Text(t.input), Cp1251ToUtf8(b.function(kInput)));
      EXPECT_EQ(ui.Text(t.other), kInput);
      EXPECT_EQ(ui.Text("EditResult"), kInput);
      EXPECT_TRUE(zelmarin->Active());
      EXPECT_EQ(ui.FocusedName(), t.input);
      const auto& edit = static_cast<TEdit&>(ui.Control(t.input));
      EXPECT_EQ(edit.SelStart(), static_cast<int>(edit.Text().size()));
      EXPECT_EQ(edit.SelLength(), 0);
      EXPECT_TRUE(dialogs.messages.empty());
    }
  }
}

TEST_F(ExtraFunctionsPanelTest, OnTheResultFieldFunctionButtonsRewriteItAndLeaveFocusAndCaret) {
  CalculateIntoTheResultField();
  for (const FunctionButton& b : kFunctionButtons) {
    SCOPED_TRACE(b.name);
    FillFields(kInput);
    ui.Focus("Edit2");  // as the Tab key does: ActiveInput stays 3
    zelmarin->Edit2.SetSelStart(0);
    ClickOnPanel(b.name);
    EXPECT_EQ(ui.Text("EditResult"), Cp1251ToUtf8(b.function(kInput)));
    EXPECT_EQ(ui.Text("Edit1"), kInput);
    EXPECT_EQ(ui.Text("Edit2"), kInput);
    // The click left the focus on the panel's button; the main window's own focus and
    // caret stay where they were.
    EXPECT_TRUE(dop.Control(b.name).Focused());
    EXPECT_FALSE(zelmarin->Active());
    EXPECT_EQ(zelmarin->Window()->focusWidget(), ui.Widget("Edit2"));
    EXPECT_EQ(zelmarin->Edit2.SelStart(), 0);
  }
  // Pi and Exp+/- are for the two inputs only.
  FillFields(kInput);
  for (const char* name : {"PiButton", "ButtonExp"}) {
    ClickOnPanel(name);
    EXPECT_EQ(ui.Text("EditResult"), kInput) << name;
    EXPECT_EQ(ui.Text("Edit1"), kInput) << name;
    EXPECT_EQ(ui.Text("Edit2"), kInput) << name;
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ExtraFunctionsPanelTest, WithTheOperationBoxActiveNoButtonDoesAnythingButTheAngleUnitSwitches) {
  ui.PickItem("ComboBox1", "*");
  ASSERT_EQ(CalcState.ActiveInput, 0);
  FillFields(kInput);
  ui.Focus("Edit1");
  std::vector<const char*> names = {"PiButton", "ButtonExp"};
  for (const FunctionButton& b : kFunctionButtons) names.push_back(b.name);
  for (const char* name : names) {
    ClickOnPanel(name);
    EXPECT_EQ(ui.Text("Edit1"), kInput) << name;
    EXPECT_EQ(ui.Text("Edit2"), kInput) << name;
    EXPECT_EQ(ui.Text("EditResult"), kInput) << name;
    EXPECT_EQ(ui.Text("ComboBox1"), "*") << name;
    EXPECT_FALSE(zelmarin->Edit1.Focused()) << name;
  }
  EXPECT_TRUE(dialogs.messages.empty());
  ClickOnPanel("RadioButton2");
  EXPECT_TRUE(CalcState.AngleInDegrees);
  ClickOnPanel("RadioButton1");
  EXPECT_FALSE(CalcState.AngleInDegrees);
}

// The cases of the panel's description, each on the real windows: the boxes a
// function shows itself are followed by the write-back and the focus; a failure that
// escapes leaves text, focus and caret alone and reaches the error report.
TEST_F(ExtraFunctionsPanelTest, BoxesAndFailuresOfTheFunctions) {
  struct Case {
    const char* target;
    const char* input;
    bool degrees;
    const char* button;
    const char* expectedText;
    const char* boxText;  // "" none
    const char* boxCaption;
    unsigned boxFlags;
    const char* reportPart;  // "" no error report
    bool focusMoves;         // to the target; else it stays on the panel's button
  };
  // clang-format off
  const Case cases[] = {
      {"Edit1", "16", false, "KorButton", "4", "", "", 0, "", true},
      {"Edit1", "-16", false, "KorButton", "", "Только без комплексов!!!", "Ошибка значения", 0x10, "", true},
      {"Edit2", "0", false, "OneDivXButton", "", "Делить на 0 нельзя !!!", "ОШИБКА!!!", 0x1030, "", true},
      {"Edit2", "2,5", false, "FactorButton", "2,5", "n - только положительное целое число", "ОШИБКА В ЗАДАНИИ",
       0x1030, "", true},
      {"Edit1", "1755", false, "FactorButton", "1755", "", "", 0,
       "ERangeError: Сумасшедшая цифра получается !", false},
      {"Edit1", "90", true, "CosButton", "0", "", "", 0, "", true},
      {"Edit1", "0", false, "CosButton", "1", "", "", 0, "", true},
      {"Edit2", "-5", false, "LogButton", "-5", "Логарифм отрицательного числа", "ОШИБКА В ЗАДАНИИ", 0x1030, "", true},
      {"Edit2", "0", false, "LogButton", "0", "", "", 0, "EZeroDivide: Floating point division by zero", false},
      {"Edit1", "90", true, "TgButton", "90", "Результат - неопределённое значение", "Недопустимый аргумент функции",
       0x1030, "", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " '" + c.input + "' " + c.button);
    dialogs.messages.clear();
    ClickOnPanel(c.degrees ? "RadioButton2" : "RadioButton1");
    ASSERT_EQ(CalcState.AngleInDegrees, c.degrees);
    FillFields(Utf8ToCp1251(c.input));
    ui.Click(c.target);
    auto& edit = static_cast<TEdit&>(ui.Control(c.target));
    edit.SetSelStart(0);
    ClickOnPanel(c.button);
    EXPECT_EQ(ui.Text(c.target), c.expectedText);
    std::vector<ShownMessage> boxes;
    for (const ShownMessage& m : dialogs.messages) {
      if (m.kind == TMessageKind::MessageBox) boxes.push_back(m);
    }
    if (*c.boxText != '\0') {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.boxText);
      EXPECT_EQ(boxes[0].caption, c.boxCaption);
      EXPECT_EQ(boxes[0].flags, c.boxFlags);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    const auto reports = ErrorReports();
    if (*c.reportPart != '\0') {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_NE(reports[0].text.find(c.reportPart), std::string::npos) << reports[0].text;
    } else {
      EXPECT_TRUE(reports.empty());
    }
    if (c.focusMoves) {
      EXPECT_EQ(ui.FocusedName(), c.target);
      EXPECT_EQ(edit.SelStart(), static_cast<int>(edit.Text().size()));
    } else {
      EXPECT_TRUE(dop.Control(c.button).Focused());
      EXPECT_EQ(edit.SelStart(), 0);
    }
  }
}

// Every change of an input written by the panel is an ordinary change of the field.
TEST_F(ExtraFunctionsPanelTest, ARewrittenInputMakesTheResultStaleAndTheSameTextDoesNot) {
  ui.TypeInto("Edit1", "1\r");
  ui.Type("*");
  ui.Type("1\r");
  ASSERT_EQ(ui.Text("Edit1"), "1");
  ASSERT_EQ(ui.Color("EditResult"), clAqua);
  ui.Press(Qt::Key_Up);  // from the result field to Edit2: ActiveInput 2, result stays aqua
  ui.Press(Qt::Key_Up);  // to Edit1: ActiveInput 1
  ASSERT_EQ(CalcState.ActiveInput, 1);
  ASSERT_EQ(ui.Color("EditResult"), clAqua);
  ClickOnPanel("KorButton");  // "1" -> "1": nothing written
  EXPECT_EQ(ui.Color("EditResult"), clAqua);
  ClickOnPanel("BtnKvadrat");  // "1" -> "1"
  EXPECT_EQ(ui.Color("EditResult"), clAqua);
  ClickOnPanel("OneDivXButton");  // "1" -> "1"
  EXPECT_EQ(ui.Color("EditResult"), clAqua);
  ClickOnPanel("LogButton");  // "1" -> "0"
  EXPECT_EQ(ui.Text("Edit1"), "0");
  EXPECT_EQ(ui.Color("EditResult"), clMaroon);
}

// ---- Pi and Exp+/- ----

TEST_F(ExtraFunctionsPanelTest, PiReplacesTheTextOfAnInputAndLeavesTheFocusOnThePanel) {
  for (const char* target : {"Edit1", "Edit2"}) {
    SCOPED_TRACE(target);
    FillFields("12");
    ui.Click(target);
    ClickOnPanel("PiButton");
    EXPECT_EQ(ui.Text(target), Cp1251ToUtf8(PiEntryText()));
    EXPECT_EQ(ui.Text(target), "3,14159265358979323846");
    EXPECT_EQ(ui.Text("EditResult"), "12");
    EXPECT_TRUE(dop.Control("PiButton").Focused());
    EXPECT_TRUE(DopForm->Active());
  }
}

TEST_F(ExtraFunctionsPanelTest, ExpStartsOrSignsTheExponentOfAnInputWithFocusAndCaret) {
  struct Case {
    const char* target;
    const char* before;
    const char* after;
    size_t boxes;
  };
  // clang-format off
  const Case cases[] = {
      {"Edit1", "5", "5E", 0},    {"Edit1", "5E3", "5E-3", 0}, {"Edit2", "5E-3", "5E3", 0},
      {"Edit2", "5E3-", "5E-", 0}, {"Edit1", "-", "-", 1},   // no digits: the box, the text stays
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " " + c.before);
    dialogs.messages.clear();
    FillFields(c.before);
    ui.Click(c.target);
    ClickOnPanel("ButtonExp");
    EXPECT_EQ(ui.Text(c.target), c.after);
    EXPECT_EQ(ui.Text("EditResult"), c.before);
    EXPECT_EQ(dialogs.messages.size(), c.boxes);
    EXPECT_EQ(ui.FocusedName(), c.target);
    const auto& edit = static_cast<TEdit&>(ui.Control(c.target));
    EXPECT_EQ(edit.SelStart(), static_cast<int>(edit.Text().size()));
  }
}

// ---- Angle unit ----

TEST_F(ExtraFunctionsPanelTest, TheRadioButtonsSetTheAngleUnitAsOneGroupAndKeepItWhileHidden) {
  EXPECT_FALSE(CalcState.AngleInDegrees);
  ClickOnPanel("RadioButton2");
  EXPECT_TRUE(CalcState.AngleInDegrees);
  EXPECT_TRUE(DopForm->RadioButton2.Checked());
  EXPECT_FALSE(DopForm->RadioButton1.Checked());
  ui.ChooseMenu("N1");
  ui.ChooseMenu("N1");
  EXPECT_TRUE(DopForm->RadioButton2.Checked());
  zelmarin->Edit1.SetText("30");
  ClickOnPanel("SinButton");
  EXPECT_EQ(ui.Text("Edit1"), "0,5");
  ClickOnPanel("RadioButton1");
  EXPECT_FALSE(CalcState.AngleInDegrees);
  EXPECT_FALSE(DopForm->RadioButton2.Checked());
}

// ---- Hints ----

TEST_F(ExtraFunctionsPanelTest, EachControlWritesItsHintIntoTheMainWindowsStrip) {
  struct Hint {
    const char* control;
    const char* text;
  };
  const std::string pi = "Ввод числа ПИ = " + Cp1251ToUtf8(PiEntryText());
  const Hint hints[] = {
      {"KorButton", "Корень квадратный"},
      {"BtnKvadrat", "Значение в квадрате"},
      {"OneDivXButton", "Обратное значение"},
      {"FactorButton", "Факториал целого положительного числа"},
      {"ButtonExp", "Ввод научной записи числа и смена знака степени"},
      {"LogButton", "Натуральный логарифм"},
      {"Button1", "Десятичный логарифм"},
      {"SinButton", "Синус"},
      {"CosButton", "Косинус"},
      {"TgButton", "Тангенс"},
      {"CtgButton", "Котангенс"},
      {"PiButton", pi.c_str()},
      {"RadioButton1", "Величина угла в РАДИАНАХ"},
      {"Label1", "Величина угла в РАДИАНАХ"},
      {"RadioButton2", "Величина угла в ГРАДУСАХ"},
      {"Label2", "Величина угла в ГРАДУСАХ"},
  };
  for (const Hint& h : hints) {
    dop.MoveMouseOver(h.control);
    EXPECT_EQ(ui.Text("StaticText1"), h.text) << h.control;
  }
  EXPECT_EQ(pi, "Ввод числа ПИ = 3,14159265358979323846");
}

TEST_F(ExtraFunctionsPanelTest, TheStripKeepsThePanelsLastHintOverItsSurfaceAndOverAControlWithoutHint) {
  dop.MoveMouseOver("SinButton");
  dop.MoveMouseOnForm(40, 5);  // the panel's own surface has no hint
  EXPECT_EQ(ui.Text("StaticText1"), "Синус");
  ui.MoveMouseOver("Edit1");
  EXPECT_EQ(ui.Text("StaticText1"), "Синус");
}

// ---- Window ----

TEST_F(ExtraFunctionsPanelTest, TheStyleIsAPopUpWithAThinBorderAndTheMaximiseBitSet) {
  EXPECT_EQ(DopForm->CreationParams().Style, WS_POPUP | WS_BORDER | WS_MAXIMIZEBOX);
  const TWindowKind kind = WindowKindOf(DopForm->CreationParams());
  EXPECT_TRUE(kind.Frameless);
  EXPECT_TRUE(kind.BorderLine);
  EXPECT_FALSE(kind.Resizable);
  EXPECT_FALSE(kind.MaximizeButton);
  EXPECT_FALSE(kind.CloseButton);
  EXPECT_TRUE(DopForm->Window()->windowFlags() & Qt::FramelessWindowHint);
}

// The free surface and the labels answer the hit test as a title bar: a left press
// there moves the panel with the mouse; the buttons keep their own clicks.
TEST_F(ExtraFunctionsPanelTest, ALeftPressOnTheFreeSurfaceOrALabelDragsThePanelAndButtonsStillClick) {
  struct Press {
    const char* control;
    Qt::MouseButton button;
    bool drags;
  };
  // clang-format off
  const Press presses[] = {
      {"", Qt::LeftButton, true},         {"Label1", Qt::LeftButton, true}, {"Label2", Qt::LeftButton, true},
      {"", Qt::MiddleButton, false},      {"", Qt::RightButton, false},     {"SinButton", Qt::LeftButton, false},
      {"RadioButton2", Qt::LeftButton, false},
  };
  // clang-format on
  for (const Press& p : presses) {
    SCOPED_TRACE(std::string(*p.control ? p.control : "surface") + " " + std::to_string(p.button));
    QWidget* widget = *p.control ? dop.Widget(p.control) : DopForm->Widget();
    const QPoint at = *p.control ? widget->rect().center() : QPoint(40, 5);
    const QPoint start = DopForm->Window()->pos();
    MouseDrag drag(widget, at, p.button);
    EXPECT_EQ(WindowMoveInProgress(), p.drags);
    drag.MoveBy(QPoint(25, 15));
    drag.Release();
    EXPECT_FALSE(WindowMoveInProgress());
    EXPECT_EQ(DopForm->Window()->pos(), p.drags ? start + QPoint(25, 15) : start);
  }
  zelmarin->Edit1.SetText("0");
  ClickOnPanel("CosButton");
  EXPECT_EQ(ui.Text("Edit1"), "1");
  ClickOnPanel("RadioButton2");
  EXPECT_TRUE(CalcState.AngleInDegrees);
}

// ---- The menu item "Доп. функции" ----

// The panel's right edge on the main window's left edge, the bottoms aligned (outer
// frames both).
void ExpectDockedAtTheLeftEdge() {
  EXPECT_TRUE(DopForm->Visible());
  EXPECT_EQ(DopForm->OuterLeft() + DopForm->OuterWidth(), zelmarin->OuterLeft());
  EXPECT_EQ(DopForm->OuterTop() + DopForm->OuterHeight(), zelmarin->OuterTop() + zelmarin->OuterHeight());
}

TEST_F(ExtraFunctionsPanelTest, TheMenuItemTogglesThePanelAndDocksItAnewAtEachShowing) {
  ExpectDockedAtTheLeftEdge();
  EXPECT_EQ(DopForm->OuterWidth(), 117);  // the client area and its border line
  EXPECT_EQ(DopForm->OuterHeight(), 105);
  ui.ChooseMenu("N1");
  EXPECT_FALSE(DopForm->Visible());
  // Moved, the main window takes the panel along at the next showing only.
  zelmarin->SetOuterLeft(420);
  zelmarin->SetOuterTop(260);
  ui.ChooseMenu("N1");
  ExpectDockedAtTheLeftEdge();
  const QPoint docked = DopForm->Window()->pos();
  zelmarin->SetOuterLeft(500);
  EXPECT_EQ(DopForm->Window()->pos(), docked);
  EXPECT_TRUE(dialogs.messages.empty());
}

// The sums are 32-bit. The main window is placed at either side of each overflow, far
// out but where the window system still holds the whole window (so that its outer size
// is what it is where it opens). An overflow shows EIntOverflow in the error report; a
// top set before it stays, and the panel is not shown.
TEST_F(ExtraFunctionsPanelTest, ThePlacementIs32BitAndAnOverflowReachesTheErrorReportWithThePanelHidden) {
  ui.ChooseMenu("N1");
  ASSERT_FALSE(DopForm->Visible());
  const int mainHeight = zelmarin->OuterHeight();
  const int width = DopForm->OuterWidth(), height = DopForm->OuterHeight();
  struct Case {
    const char* what;
    int mainLeft, mainTop;
    bool overflows, topSet;
  };
  const Case cases[] = {
      {"the bottom edge at the end of the range", 300, INT_MAX - mainHeight, false, true},
      {"the bottom edge one beyond it", 300, INT_MAX - mainHeight + 1, true, false},
      {"the panel's left at the start of the range", INT_MIN + width, 300, false, true},
      {"the panel's left one before it", INT_MIN + width - 1, 300, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    DopForm->Hide();
    DopForm->SetOuterLeft(7);
    DopForm->SetOuterTop(9);
    zelmarin->SetOuterLeft(c.mainLeft);
    zelmarin->SetOuterTop(c.mainTop);
    ASSERT_EQ(zelmarin->OuterLeft(), c.mainLeft);
    ASSERT_EQ(zelmarin->OuterTop(), c.mainTop);
    ASSERT_EQ(zelmarin->OuterHeight(), mainHeight);
    ui.ChooseMenu("N1");
    if (c.overflows) {
      ASSERT_EQ(ErrorReports().size(), 1u);
      EXPECT_NE(ErrorReports()[0].text.find("EIntOverflow: Integer overflow"), std::string::npos);
      EXPECT_FALSE(DopForm->Visible());
      EXPECT_EQ(DopForm->OuterTop(), c.topSet ? c.mainTop + mainHeight - height : 9);
      EXPECT_EQ(DopForm->OuterLeft(), 7);
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
      ExpectDockedAtTheLeftEdge();
    }
  }
}

}  // namespace
