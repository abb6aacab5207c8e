// Start-up and the global error report: the forms in their order, the report's text
// byte for byte, a failure inside a handler of the real window, and the real dialogs.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "core/cp1251.h"
#include "program_settings.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/application.h"
#include "window_layer/help.h"
#include "window_layer/text.h"
#include "zelmarin/except_class.h"
#include "zelmarin1/main_window.h"

namespace {

using StartupTest = ProgramTest;

TEST_F(StartupTest, FourFormsInTheirOrderOnlyTheMainWindowShown) {
  std::vector<std::string> names;
  for (const auto& form : Application.Forms()) names.push_back(form->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"zelmarin", "DopForm", "AboutForm", "MemoryForm"}));
  EXPECT_EQ(Application.MainForm(), zelmarin);
  EXPECT_TRUE(zelmarin->Visible());
  EXPECT_FALSE(DopForm->Visible());
  EXPECT_FALSE(AboutForm->Visible());
  EXPECT_FALSE(MemoryForm->Visible());
  EXPECT_EQ(Application.Title(), "zelmarin");
  EXPECT_EQ(Application.HelpFile(), "DEDAVI.HLP");
}

// A form not shown yet has its controls, with their state and handlers, but no widgets:
// they are made, with all that the form set, when it first shows or when one of them is
// asked for.
TEST_F(StartupTest, AFormNotShownYetGetsItsWidgetsWhenItShowsOrWhenOneIsAskedFor) {
  const auto widgetsOf = [](const char* form) {
    const QString window = QString::fromLatin1(form) + QStringLiteral("Window");
    int count = 0;
    for (const QWidget* widget : QApplication::allWidgets()) {
      if (widget->window()->objectName() == window) ++count;
    }
    return count;
  };
  for (const char* form : {"DopForm", "AboutForm", "MemoryForm"}) EXPECT_EQ(widgetsOf(form), 0) << form;
  EXPECT_EQ(DopForm->FindControl("SinButton"), &DopForm->SinButton);
  EXPECT_TRUE(DopForm->SinButton.OnClick);
  EXPECT_FALSE(DopForm->Visible());
  EXPECT_EQ(widgetsOf("DopForm"), 0);

  EXPECT_EQ(DopForm->SinButton.Caption(), "Sin");
  EXPECT_TRUE(DopForm->RadioButton1.Checked());
  EXPECT_GE(widgetsOf("DopForm"), 17) << "the window, its surface and its sixteen controls";
  EXPECT_FALSE(DopForm->Visible());

  MemoryForm->Show();
  EXPECT_GE(widgetsOf("MemoryForm"), 8);
  EXPECT_TRUE(MemoryForm->Edit3.ReadOnly());
  MemoryForm->Hide();
  EXPECT_EQ(widgetsOf("AboutForm"), 0);
}

// A panel gets its window of the window system at its first showing, not at start-up;
// shown, it stays over the main window.
TEST_F(StartupTest, APanelGetsItsWindowAtItsFirstShowingOverTheMainWindow) {
  for (TForm* panel : {static_cast<TForm*>(DopForm), static_cast<TForm*>(MemoryForm)}) {
    EXPECT_EQ(panel->Window()->windowHandle(), nullptr) << panel->Name();
    for (int showing = 1; showing <= 2; ++showing) {
      panel->Show();
      ASSERT_NE(panel->Window()->windowHandle(), nullptr) << panel->Name();
      EXPECT_EQ(panel->Window()->windowHandle()->transientParent(), zelmarin->Window()->windowHandle())
          << panel->Name() << ", showing " << showing;
      panel->Hide();
    }
  }
}

// Start-up measures no text of a form not shown yet: a self-sizing label of such a form
// takes the size of its text when the form first shows, or when its geometry is read.
TEST_F(StartupTest, LabelsOfAFormNotShownYetAreMeasuredWhenItShowsOrWhenTheyAreRead) {
  EXPECT_FALSE(DopForm->ControlsPrepared());
  EXPECT_FALSE(AboutForm->ControlsPrepared());
  EXPECT_FALSE(MemoryForm->ControlsPrepared());
  const auto fitsItsText = [](const TLabel& label) {
    const QWidget* widget = label.Widget();
    const QFontMetrics metrics(widget->font());
    return widget->size() ==
           QSize(metrics.horizontalAdvance(static_cast<const QLabel*>(widget)->text()), metrics.height());
  };
  // Written while the form was never shown, then shown.
  AboutForm->Label2.SetCaption("Версия 1.4 с более длинной строкой"_cp);
  AboutForm->Show();
  for (const TLabel* label :
       std::initializer_list<const TLabel*>{&AboutForm->Label1, &AboutForm->Label2, &AboutForm->Label3}) {
    EXPECT_TRUE(fitsItsText(*label)) << label->Name();
  }
  AboutForm->Hide();
  // Read while the form is hidden and was never shown.
  const int width = MemoryForm->Label3.Width();
  EXPECT_FALSE(MemoryForm->Visible());
  EXPECT_TRUE(fitsItsText(MemoryForm->Label3));
  EXPECT_EQ(width, MemoryForm->Label3.Widget()->width());
}

TEST_F(StartupTest, FormCreateSetsTheStartState) {
  CalcState.ActiveInput = 3;
  CalcState.AngleInDegrees = true;
  CalcState.Operand1 = CalcState.Operand2 = CalcState.CalcResult = 7;
  CalcState.PendingOperator = '*';
  CalcState.StartNewEntry = true;
  zelmarin->FormCreate(zelmarin);
  EXPECT_EQ(CalcState.ActiveInput, 1);
  EXPECT_FALSE(AngleInDegrees);  // the core's own flag
  EXPECT_EQ(CalcState.Operand1, 0);
  EXPECT_EQ(CalcState.Operand2, 0);
  EXPECT_EQ(CalcState.CalcResult, 0);
  EXPECT_EQ(CalcState.PendingOperator, 0);
  EXPECT_FALSE(CalcState.StartNewEntry);
}

TEST_F(StartupTest, ExitEndsTheMessageLoopEvenWhileAPanelIsShown) {
  DopForm->Show();
  int exitCode = -1;
  // A loop that would never end is ended with another exit code.
  EXPECT_TRUE(RunLoopWithStallGuard([&] { exitCode = Application.Run(); }, [this] { ui.ChooseMenu("N5"); },
                                    [] { QCoreApplication::exit(3); }));
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(zelmarin->Visible());
}

// ---- The report's text ----

TEST(ErrorReport, TextIsTheSixPiecesWithCrLfBetweenTheLines) {
  const std::string tail =
      "\r\nКиньте камень в разработчика - " + DeveloperContact + "\r\nили проверьте корректность ввода";
  struct Case {
    std::string kind, message, first;
  };
  // clang-format off
  const Case cases[] = {
      {"EPowerException", "Не могу подсчитать в уме", "Извините, ошибочка вышла - EPowerException: Не могу подсчитать в уме"},
      {"EConvertError", "'--5' is not a valid floating point value",
       "Извините, ошибочка вышла - EConvertError: '--5' is not a valid floating point value"},
      // An empty message: the first line ends with ": ".
      {"EZeroDivide", "", "Извините, ошибочка вышла - EZeroDivide: "},
      // A message with line breaks of its own is inserted unchanged.
      {"ERangeError", "a\r\nb", "Извините, ошибочка вышла - ERangeError: a\r\nb"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Exception failure(c.kind, Utf8ToCp1251(c.message));
    EXPECT_EQ(Cp1251ToUtf8(ErrorReport(failure)), c.first + tail) << c.kind;
  }
  const std::string report = ErrorReport(Exception("E", "m"));
  EXPECT_EQ(report.substr(report.size() - 5), "ввода"_cp) << "no line break at the end";
}

TEST(ErrorReport, TheContactIsOnAReservedExampleDomain) {
  EXPECT_NE(DeveloperContact.find("@example.org"), std::string::npos);
  EXPECT_EQ(HomePageUrl.find("https://"), 0u);
  EXPECT_NE(HomePageUrl.find(".example.org"), std::string::npos);
}

// ---- A failure inside a handler of the real window ----

TEST_F(StartupTest, AFailureInAHandlerReachesTheReportAndTheWindowTakesInputAgain) {
  // The clear button's handler fails half-way: what it did before the failure stays.
  zelmarin->Button4.OnClick = [](TObject*) {
    zelmarin->Edit1.SetText("");
    throw EConvertError::ForText("--5");
  };
  zelmarin->Edit1.SetText("12");
  ui.Click("Button4");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const ShownMessage& report = dialogs.messages[0];
  EXPECT_EQ(report.kind, TMessageKind::PlainDialog);
  EXPECT_EQ(report.caption, "zelmarin");
  EXPECT_EQ(report.flags, MB_OK);
  EXPECT_EQ(report.text,
            "Извините, ошибочка вышла - EConvertError: '--5' is not a valid floating point value\r\n"
            "Киньте камень в разработчика - zelmarin@example.org\r\n"
            "или проверьте корректность ввода");
  EXPECT_EQ(ui.Text("Edit1"), "");

  ui.TypeInto("Edit1", "7");
  EXPECT_EQ(ui.Text("Edit1"), "7");
  // A second failure gives a second report.
  ui.Click("Button4");
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(StartupTest, TheCoresMessageBoxesGoToTheApplicationsMessageBox) {
  ShowMessageBox("Что делать-то???"_cp, "Вычисление"_cp, MB_ICONQUESTION | MB_SYSTEMMODAL);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Что делать-то???");
  EXPECT_EQ(dialogs.messages[0].caption, "Вычисление");
  EXPECT_EQ(dialogs.messages[0].flags, MB_ICONQUESTION | MB_SYSTEMMODAL);
  EXPECT_EQ(dialogs.messages[0].kind, TMessageKind::MessageBox);
}

// ---- The real dialogs ----

// What a real dialog showed, read while it was open.
struct SeenDialog {
  bool seen = false;
  std::string text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool ownedByMainWindow = false;
  bool applicationModal = false;
  bool staysOnTop = false;
  int buttons = 0;
  QRect frame;
};

// Reads the dialog that is open when the event loop next runs, then presses its OK.
void ReadAndCloseNextDialog(SeenDialog& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.seen = true;
    seen.text = box->text().toStdString();
    seen.title = box->windowTitle().toStdString();
    seen.icon = box->icon();
    seen.ownedByMainWindow = box->parentWidget() == zelmarin->Window();
    seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
    seen.staysOnTop = (box->windowFlags() & Qt::WindowStaysOnTopHint) != 0;
    seen.buttons = static_cast<int>(box->buttons().size());
    seen.frame = box->frameGeometry();
    box->button(QMessageBox::Ok)->click();
  });
}

class RealDialogTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetMessageBoxHandler(nullptr);  // the real dialogs
  }
};

TEST_F(RealDialogTest, TheMessageBoxShowsTextCaptionAndIconOverItsWindow) {
  struct Case {
    unsigned flags;
    QMessageBox::Icon icon;
    bool onTop;
  };
  const Case cases[] = {
      {MB_ICONQUESTION | MB_SYSTEMMODAL, QMessageBox::Question, true},
      {MB_ICONERROR, QMessageBox::Critical, false},
      {MB_ICONWARNING | MB_SYSTEMMODAL, QMessageBox::Warning, true},
  };
  for (const Case& c : cases) {
    SeenDialog seen;
    ReadAndCloseNextDialog(seen);
    MessageBox(Utf8ToCp1251("Делить на 0 нельзя !!!"), Utf8ToCp1251("ОШИБКА!!!"), c.flags);
    ASSERT_TRUE(seen.seen) << std::hex << c.flags;
    EXPECT_EQ(seen.text, "Делить на 0 нельзя !!!");
    EXPECT_EQ(seen.title, "ОШИБКА!!!");
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_TRUE(seen.applicationModal);
    EXPECT_TRUE(seen.ownedByMainWindow) << "a dialog without an owner can open behind its window";
    EXPECT_EQ(seen.staysOnTop, c.onTop);
  }
}

TEST_F(RealDialogTest, TheErrorReportIsAPlainDialogCentredOnTheScreen) {
  zelmarin->Button4.OnClick = [](TObject*) { throw EPowerException("Не могу подсчитать в уме"_cp); };
  SeenDialog seen;
  ReadAndCloseNextDialog(seen);
  ui.Click("Button4");
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.text,
            "Извините, ошибочка вышла - EPowerException: Не могу подсчитать в уме\n"
            "Киньте камень в разработчика - zelmarin@example.org\n"
            "или проверьте корректность ввода");
  EXPECT_EQ(seen.title, "zelmarin");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_TRUE(seen.applicationModal);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(std::abs(seen.frame.center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(seen.frame.center().y() - screen.center().y()), 1);
  // The window takes input again afterwards.
  ui.TypeInto("Edit1", "5");
  EXPECT_EQ(ui.Text("Edit1"), "5");
}

// ---- Help ----

TEST(ShippedHelp, HasTheTopicsTheWindowAsksFor) {
  const std::string text = LoadHelpText("DEDAVI.HLP");
  ASSERT_FALSE(text.empty()) << "the help is compiled into the program";
  struct Case {
    int context;
    const char* keyword;
    const char* anchor;
  };
  // clang-format off
  const Case cases[] = {
      {1, nullptr, "context-1"},
      {4429180, nullptr, "context-4429180"},
      {0, "Операции", "keyword-Операции"},
      {42, nullptr, ""},       // unknown: the contents
      {0, "Нет такого", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string anchor = c.keyword != nullptr ? HelpAnchorForKeyword(text, Utf8ToCp1251(c.keyword))
                                                    : HelpAnchorForContext(text, c.context);
    EXPECT_EQ(anchor, c.anchor) << c.context;
  }
}

TEST_F(RealDialogTest, TheHelpWindowShowsTheTopic) {
  SetHelpHandler(nullptr);
  ASSERT_TRUE(HelpContext(4429180));
  QWidget* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("HelpWindow")) window = w;
  }
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  auto* text = window->findChild<QTextBrowser*>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Первое значение и вычисления с клавиатуры")));
  window->hide();
}

}  // namespace
