// The About box: its looks, its place over the main window (truncation toward zero and
// the 32-bit range check), the two links, and its modality. The modal showing is
// answered by the recorder, except in one case that runs the real modal loop.

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <climits>
#include <cstdint>
#include <optional>

#include "Unit2/about_form.h"
#include "core/cp1251.h"
#include "core/failures.h"
#include "program_settings.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/qt/qt_internal.h"
#include "zelmarin1/main_window.h"

namespace {

// ---- The centring arithmetic ----

TEST(CentredOrigin, HalvesAreExactAndTheSumIsTruncatedTowardZero) {
  struct Row {
    int origin, ownerExtent, extent, expected;
  };
  // clang-format off
  const Row rows[] = {
      {109, 170, 171, 108},   // 109 + 85 - 85,5 = 108,5
      {191, 353, 199, 268},   // 191 + 176,5 - 99,5: whole
      {0, 171, 170, 0},       // 0,5
      {0, 170, 171, 0},       // -0,5: toward zero, not -1
      {-101, 170, 171, -101}, // -101,5: not floored to -102
      {-100, 171, 172, -100}, // -100,5
      {-100, 172, 171, -99},  // -99,5
      {-5, 0, 0, -5},
      // The ends of the 32-bit range still fit.
      {INT_MAX - 50, 200, 100, INT_MAX},
      {INT_MAX - 50, 201, 100, INT_MAX},  // INT_MAX + 0,5 truncates back into range
      {INT_MIN + 50, 100, 200, INT_MIN},
      {INT_MIN, 100, 101, INT_MIN},       // INT_MIN - 0,5 truncates back into range
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
  };
  // clang-format on
  for (const Row& r : rows) {
    EXPECT_EQ(CentredOrigin(r.origin, r.ownerExtent, r.extent), r.expected)
        << r.origin << " + " << r.ownerExtent << "/2 - " << r.extent << "/2";
  }
}

TEST(CentredOrigin, BeyondThe32BitRangeIsARangeCheckError) {
  struct Row {
    int origin, ownerExtent, extent;
  };
  // clang-format off
  const Row rows[] = {
      {INT_MAX - 49, 200, 100},  // INT_MAX + 1
      {INT_MAX, 2, 0},           // INT_MAX + 1
      {INT_MAX, INT_MAX, 0},
      {INT_MIN, 100, 102},       // INT_MIN - 1
      {INT_MIN, 0, INT_MAX},
      {INT_MIN + 1, 139, 148},   // INT_MIN - 3,5
  };
  // clang-format on
  for (const Row& r : rows) {
    try {
      CentredOrigin(r.origin, r.ownerExtent, r.extent);
      ADD_FAILURE() << r.origin << ", " << r.ownerExtent << ", " << r.extent << ": no failure";
    } catch (const Exception& e) {
      EXPECT_EQ(e.ClassName(), "ERangeError");
      EXPECT_EQ(e.Message(), "Range check error");
      EXPECT_NE(dynamic_cast<const ERangeCheckError*>(&e), nullptr) << "the run time's range check";
    }
  }
}

// ---- The dialog on the screen ----

// Where the box stood while it was shown.
struct ShownPlace {
  int left, top;
  bool visible, modal;
};

class AboutBoxTest : public ProgramTest {
 protected:
  FormDriver about{[] { return static_cast<TForm*>(AboutForm); }};
  std::vector<ShownPlace> shown;

  void SetUp() override {
    ProgramTest::SetUp();
    QCursor::setPos(0, 0);  // off the windows, wherever the last test left it
    QApplication::processEvents();
    dialogs.onModal = [this](TForm& form) {
      shown.push_back(
          {form.OuterLeft(), form.OuterTop(), form.Visible(), QApplication::activeModalWidget() == form.Window()});
    };
  }

  // The centred origin worked out in whole numbers: twice the exact centre is an
  // integer, and integer division truncates toward zero.
  static int Centred(int origin, int ownerExtent, int extent) {
    return static_cast<int>((2 * std::int64_t{origin} + ownerExtent - extent) / 2);
  }
  void ExpectCentredOverTheMainWindow(const ShownPlace& place) const {
    EXPECT_EQ(place.top, Centred(zelmarin->OuterTop(), zelmarin->OuterHeight(), AboutForm->OuterHeight()));
    EXPECT_EQ(place.left, Centred(zelmarin->OuterLeft(), zelmarin->OuterWidth(), AboutForm->OuterWidth()));
    EXPECT_TRUE(place.visible);
    EXPECT_TRUE(place.modal);
  }
};

TEST_F(AboutBoxTest, LooksAsDesigned) {
  EXPECT_EQ(Cp1251ToUtf8(AboutForm->Caption()), "О программе");
  EXPECT_EQ(AboutForm->ClientWidth(), 193);
  EXPECT_EQ(AboutForm->ClientHeight(), 144);
  EXPECT_EQ(AboutForm->Color(), clYellow);
  EXPECT_EQ(AboutForm->Font().Name, "MS Sans Serif");
  EXPECT_EQ(AboutForm->Font().Height, 13);
  EXPECT_EQ(AboutForm->Font().Color, clActiveCaption);
  EXPECT_EQ(AboutForm->AlphaBlendValue(), 240);
  EXPECT_NEAR(AboutForm->Window()->windowOpacity(), 240.0 / 255.0, 0.01);
  const TWindowKind kind = WindowKindOf(AboutForm->CreationParams());
  EXPECT_FALSE(kind.Frameless);
  EXPECT_FALSE(kind.Resizable);
  EXPECT_TRUE(kind.CloseButton);
  EXPECT_FALSE(kind.MinimizeButton);
  EXPECT_FALSE(kind.MaximizeButton);
  EXPECT_FALSE(AboutForm->Visible());
}

TEST_F(AboutBoxTest, LabelsSitWithTheirTextsFontsAndColours) {
  struct Row {
    const char* name;
    int left, top;
    std::string text;
    const char* font;
    int height;
    bool bold, italic;
    TColor colour;
    bool link;
  };
  const Row rows[] = {
      {"Label1", 44, 0, "Зелмарин", "Times New Roman", 20, true, true, clNavy, false},
      {"Label2", 66, 24, "Версия 1.4", "MS Sans Serif", 13, false, false, clActiveCaption, false},
      {"Label7", 68, 41, "27.06.2004", "MS Sans Serif", 13, false, false, clRed, false},
      {"Label5", 8, 80, "e-mail:", "MS Sans Serif", 13, false, false, clWindowText, false},
      {"Label6", 53, 80, DeveloperContact, "MS Sans Serif", 13, false, false, clActiveCaption, true},
      {"Label4", 30, 99, "Домашняя страничка:", "MS Sans Serif", 13, false, false, clNavy, false},
      {"Label3", 25, 114, HomePageUrl, "MS Sans Serif", 13, false, false, clBlue, true},
  };
  for (const Row& r : rows) {
    const auto& label = static_cast<const TLabel&>(about.Control(r.name));
    const QWidget* widget = label.Widget();
    EXPECT_EQ(widget->objectName().toStdString(), r.name);
    // An address moves left of its designed place when its text would come close to the
    // right border (TheAddressesAreWholeAndKeepClearOfTheBordersWhateverTheFace).
    if (std::string(r.name) == "Label3" || std::string(r.name) == "Label6") {
      EXPECT_LE(widget->x(), r.left) << r.name;
      EXPECT_EQ(widget->y(), r.top) << r.name;
    } else {
      EXPECT_EQ(widget->pos(), QPoint(r.left, r.top)) << r.name;
    }
    EXPECT_EQ(about.Text(r.name), r.text) << r.name;
    EXPECT_EQ(label.Font().Name, r.font) << r.name;
    EXPECT_EQ(label.Font().Height, r.height) << r.name;
    EXPECT_EQ(label.Font().Bold, r.bold) << r.name;
    EXPECT_EQ(label.Font().Italic, r.italic) << r.name;
    EXPECT_EQ(label.Font().Color, r.colour) << r.name;
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), ToQColor(r.colour)) << r.name;
    EXPECT_EQ(widget->cursor().shape(), r.link ? Qt::PointingHandCursor : Qt::ArrowCursor) << r.name;
    // Whole on the dialog: as wide as its text and inside the client area.
    const QString drawn = static_cast<const QLabel*>(widget)->text();
    EXPECT_GE(widget->width(), QFontMetrics(widget->font()).horizontalAdvance(drawn)) << r.name;
    EXPECT_LE(widget->x() + widget->width(), AboutForm->ClientWidth()) << r.name;
    EXPECT_LE(widget->y() + widget->height(), AboutForm->ClientHeight()) << r.name;
  }
  // The home page paints its own yellow background.
  const QWidget* home = about.Widget("Label3");
  EXPECT_TRUE(home->autoFillBackground());
  EXPECT_EQ(home->palette().color(QPalette::Window), QColor(255, 255, 0));
  EXPECT_FALSE(about.Widget("Label6")->autoFillBackground());
}

// Both addresses keep the designed 7 pixels from the right border, and are whole there:
// as wide as their texts in the fonts they are drawn in. An address wider than the one
// the box was drawn for moves left, not into the border, but never closer than 7 pixels
// to the left border, nor than the designed 5 pixels to "e-mail:" before the e-mail
// address; one too wide even so is drawn narrower. So it is with the face that draws
// the dialog's font here (Liberation Sans for MS Sans Serif), and with DejaVu Sans, which
// a machine without the Liberation faces draws (window_layer/fonts.h), and which is wider.
TEST_F(AboutBoxTest, TheAddressesAreWholeAndKeepClearOfTheBordersWhateverTheFace) {
  for (const char* face : {"MS Sans Serif", "DejaVu Sans"}) {
    SCOPED_TRACE(face);
    Restart();
    ASSERT_FALSE(AboutForm->ControlsPrepared()) << "the box was laid out before its face was set";
    for (const char* name : {"Label5", "Label6", "Label3"}) {
      TControl& label = *AboutForm->FindControl(name);  // as it is: the driver's lays the box out
      TFont font = label.Font();
      font.Name = face;
      label.SetFont(font);
    }
    struct Row {
      const char* name;
      int top;
      const char* after;  // the label before it on its line, "" for none
    };
    const Row rows[] = {{"Label6", 80, "Label5"}, {"Label3", 114, ""}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.name);
      const TControl& label = about.Control(r.name);
      const int right = label.Left() + label.Width();
      const QWidget* widget = label.Widget();
      EXPECT_LE(right, AboutForm->ClientWidth() - 7) << "right edge at " << right;
      EXPECT_GE(label.Width(),
                QFontMetrics(widget->font()).horizontalAdvance(static_cast<const QLabel*>(widget)->text()));
      EXPECT_EQ(label.Top(), r.top);
      if (*r.after == '\0') {
        EXPECT_GE(label.Left(), 7);
      } else {
        const TControl& before = about.Control(r.after);
        EXPECT_GE(label.Left(), before.Left() + before.Width() + 5)
            << r.after << " ends at " << before.Left() + before.Width();
      }
    }
  }
}

TEST_F(AboutBoxTest, TheMenuItemCentresTheBoxOverTheMainWindowAndShowsItModally) {
  ui.ChooseMenu("N4");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(dialogs.modalForms, std::vector<std::string>{"AboutForm"});
  ExpectCentredOverTheMainWindow(shown[0]);
  EXPECT_FALSE(AboutForm->Visible());
  EXPECT_TRUE(dialogs.messages.empty());
}

// A window partly above and left of the screen. (The offscreen platform nudges a shown
// window back by its frame when it is moved above or left of the screen again, so the
// box is opened once here.)
TEST_F(AboutBoxTest, AMainWindowAboveAndLeftOfTheScreenStillCentresTheBox) {
  zelmarin->SetOuterTop(-37);
  zelmarin->SetOuterLeft(-250);
  ASSERT_LT(zelmarin->OuterTop(), 0);
  ASSERT_LT(zelmarin->OuterLeft(), 0);
  ui.ChooseMenu("N4");
  ASSERT_EQ(shown.size(), 1u);
  ExpectCentredOverTheMainWindow(shown[0]);
  EXPECT_LT(shown[0].top, 0);
}

TEST_F(AboutBoxTest, EachShowingCentresTheBoxOverTheMainWindowsCurrentPlace) {
  const QPoint places[] = {{191, 109}, {600, 400}, {5, 7}, {191, 109}};
  for (const QPoint& place : places) {
    zelmarin->SetOuterLeft(place.x());
    zelmarin->SetOuterTop(place.y());
    ui.ChooseMenu("N4");
    ASSERT_FALSE(shown.empty());
    ExpectCentredOverTheMainWindow(shown.back());
  }
  EXPECT_EQ(shown.size(), 4u);
}

// Placed so far up that the box's top would fall below -2147483648: the global error
// report shows the run time's range check, and the box is neither moved nor shown.
TEST_F(AboutBoxTest, ATopBeyondThe32BitRangeIsReportedAndNothingMoves) {
  ASSERT_LT(zelmarin->OuterHeight(), AboutForm->OuterHeight()) << "the main window is the lower one";
  AboutForm->SetOuterLeft(10);
  AboutForm->SetOuterTop(20);
  zelmarin->SetOuterTop(INT_MIN + 1);
  ASSERT_LT(zelmarin->OuterTop(), INT_MIN + 10);
  ui.ChooseMenu("N4");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text.rfind("Извините, ошибочка вышла - ERangeError: Range check error\r\n", 0), 0u)
      << dialogs.messages[0].text;
  EXPECT_EQ(dialogs.messages[0].kind, TMessageKind::PlainDialog);
  EXPECT_TRUE(dialogs.modalForms.empty());
  EXPECT_EQ(AboutForm->OuterLeft(), 10);
  EXPECT_EQ(AboutForm->OuterTop(), 20);
  // The program goes on: back in place, the box opens.
  zelmarin->SetOuterTop(109);
  ui.ChooseMenu("N4");
  ASSERT_EQ(shown.size(), 1u);
  ExpectCentredOverTheMainWindow(shown[0]);
}

TEST_F(AboutBoxTest, LinksOpenTheHomePageAndANewMailAndTheBoxStaysOpen) {
  std::vector<bool> openAfterClick;
  dialogs.onModal = [&](TForm& form) {
    for (const char* link : {"Label3", "Label6", "Label3"}) {
      about.Click(link);
      openAfterClick.push_back(form.Visible());
    }
  };
  ui.ChooseMenu("N4");
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{HomePageUrl, "mailto:" + DeveloperContact, HomePageUrl}));
  EXPECT_EQ(dialogs.opened[1], "mailto:zelmarin@example.org");
  EXPECT_EQ(openAfterClick, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AboutBoxTest, TheOtherLabelsOpenNothing) {
  dialogs.onModal = [&](TForm&) {
    for (const char* label : {"Label1", "Label2", "Label7", "Label5", "Label4"}) about.Click(label);
  };
  ui.ChooseMenu("N4");
  EXPECT_TRUE(dialogs.opened.empty());
}

// A click as the window system delivers it, where a modal window blocks the others
// (a test's click on a widget goes straight to the widget).
void ClickThroughTheWindowSystem(const QWidget* widget) {
  QWindow* window = widget->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                    window->mapFromGlobal(widget->mapToGlobal(widget->rect().center())));
}

TEST_F(AboutBoxTest, WhileShownTheMainWindowTakesNoInput) {
  zelmarin->Edit1.SetText("12");
  dialogs.onModal = [&](TForm&) {
    ClickThroughTheWindowSystem(ui.Widget("Button4"));  // "C" would empty Edit1
    ui.MoveMouseOver("Button5");
  };
  ui.ChooseMenu("N4");
  EXPECT_EQ(ui.Text("Edit1"), "12");
  EXPECT_EQ(ui.Text("StaticText1"), "");
  // Closed, it takes input again.
  ClickThroughTheWindowSystem(ui.Widget("Button4"));
  EXPECT_EQ(ui.Text("Edit1"), "");
}

// The real modal loop: it runs until the box is closed with its close button, then
// N4Click returns; the box is hidden, ready for the next showing.
TEST_F(AboutBoxTest, TheRealModalLoopEndsWhenTheBoxIsClosed) {
  TModalHandler recorder = SetModalHandler(nullptr);
  std::optional<ShownPlace> seen;
  const bool ended =
      RunLoopWithStallGuard([this] { ui.ChooseMenu("N4"); },
                            [&] {
                              seen = ShownPlace{AboutForm->OuterLeft(), AboutForm->OuterTop(), AboutForm->Visible(),
                                                QApplication::activeModalWidget() == AboutForm->Window()};
                              AboutForm->Window()->close();
                            },
                            [] { AboutForm->Hide(); });
  SetModalHandler(std::move(recorder));
  EXPECT_TRUE(ended);
  ASSERT_TRUE(seen.has_value());
  ExpectCentredOverTheMainWindow(*seen);
  EXPECT_FALSE(AboutForm->Visible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
