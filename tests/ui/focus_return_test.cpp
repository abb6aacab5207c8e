// The keyboard focus is never lost: after a real message box, the About box or a panel
// closes, the main window is the active window again and typing goes on in the control
// where the program put the focus (or, where it moves none, where the focus was).

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "tests/ui/ui_fixture.h"
#include "zelmarin1/main_window.h"

namespace {

// The real dialogs and the real modal loop, each closed by the next turn of the event loop
// that shows it.
class FocusReturnTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetMessageBoxHandler(nullptr);
    SetModalHandler(nullptr);
  }

  // Presses OK in the message box that the next turn of the event loop finds open.
  void CloseNextMessageBox() {
    QTimer::singleShot(0, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes.push_back(box->text().toStdString());
        box->button(QMessageBox::Ok)->click();
      }
    });
  }

  // Lets the window system's answers to what was just shown arrive (activation), as they
  // do between two steps of a user.
  static void Settle() { QApplication::processEvents(); }

  // The main window takes the keys again, with the focus on `control`: `keys` typed
  // now leave `text` in it.
  void ExpectTypingGoesOnIn(const std::string& control, const std::string& keys, const std::string& text) {
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), zelmarin->Window());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ui.FocusedName(), control);
    ui.Type(keys);
    EXPECT_EQ(ui.Text(control), text);
  }

  std::vector<std::string> boxes;
  FormDriver dop{[] { return static_cast<TForm*>(DopForm); }};
  FormDriver memory{[] { return static_cast<TForm*>(MemoryForm); }};
};

TEST_F(FocusReturnTest, AfterTheMessageOfAMissingOperationTheOperatorIsTypedIntoTheBox) {
  ui.TypeInto("Edit1", "7");
  ui.TypeInto("Edit2", "2");
  CloseNextMessageBox();
  ui.Press(Qt::Key_Return);  // press and release go to Edit2, which opens the box
  ASSERT_EQ(boxes, std::vector<std::string>{"Что делать-то???"});
  ExpectTypingGoesOnIn("ComboBox1", "*", "*");  // the operator lands in the box, the focus goes on to Edit2
  EXPECT_EQ(ui.FocusedName(), "Edit2");
  ui.Type("\r");
  EXPECT_EQ(ui.Text("EditResult"), "14");
}

TEST_F(FocusReturnTest, AfterAPanelFunctionsMessageTheInputTakesTheNextNumber) {
  ui.TypeInto("Edit1", "16");
  ui.Click("Button5");  // "/-/": a minus typed into Edit1 would be the running calculation's operator
  ASSERT_EQ(ui.Text("Edit1"), "-16");
  ui.ChooseMenu("N1");
  Settle();
  ASSERT_TRUE(DopForm->Visible());
  QApplication::setActiveWindow(DopForm->Window());  // a click on the panel activates it
  CloseNextMessageBox();
  dop.Click("KorButton");
  ASSERT_EQ(boxes, std::vector<std::string>{"Только без комплексов!!!"});
  ExpectTypingGoesOnIn("Edit1", "9", "9");
}

TEST_F(FocusReturnTest, AfterTheAboutBoxTypingGoesOnInTheInputThatHadTheFocus) {
  ui.TypeInto("Edit2", "12");
  bool closed = false;
  ASSERT_TRUE(RunLoopWithStallGuard([this] { ui.ChooseMenu("N4"); },  // the modal loop, until the box closes
                                    [&] {
                                      Settle();
                                      closed = AboutForm->Visible();
                                      AboutForm->Close();
                                    },
                                    [] { AboutForm->Hide(); }));
  ASSERT_TRUE(closed);
  EXPECT_FALSE(AboutForm->Visible());
  ExpectTypingGoesOnIn("Edit2", "3", "123");
}

TEST_F(FocusReturnTest, AfterTheMemoryPanelHidesTypingGoesOnInTheInputThatHadTheFocus) {
  ui.TypeInto("Edit1", "12");
  ui.Click("Button1");
  Settle();
  ASSERT_TRUE(MemoryForm->Visible());
  ui.Focus("Edit1");
  // A double click on the panel's background, which the window system first activates.
  QApplication::setActiveWindow(MemoryForm->Window());
  QWidget* surface = MemoryForm->Widget();
  const QPoint free(3, 3);
  ASSERT_EQ(surface->childAt(free), nullptr) << "the point is on the background";
  DoubleClickAt(surface, free);
  ASSERT_FALSE(MemoryForm->Visible());
  ExpectTypingGoesOnIn("Edit1", "3", "123");
}

TEST_F(FocusReturnTest, AfterTheFunctionsPanelIsHiddenByTheMenuTypingGoesOnInTheInput) {
  ui.TypeInto("Edit1", "5");
  ui.ChooseMenu("N1");
  Settle();
  ASSERT_TRUE(DopForm->Visible());
  ui.ChooseMenu("N1");
  ASSERT_FALSE(DopForm->Visible());
  ExpectTypingGoesOnIn("Edit1", "6", "56");
}

}  // namespace
