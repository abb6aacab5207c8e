#pragma once
// TAboutForm: the About box. A small yellow dialog, slightly translucent (opacity
// 240/255), with the program's name, version and date and two links: the developer's
// e-mail address (DeveloperContact) and home page (HomePageUrl). Created hidden at
// start-up; the main window's menu item "О программе" (Tzelmarin::N4Click) centres it
// over the main window and shows it modally. It has no buttons: the close button of
// its title bar hides it, ready for the next showing. A link click asks the desktop to
// open the address and leaves the dialog open.

#include "window_layer/form.h"
#include "window_layer/labels.h"

// A link label that keeps clear of the box's right border: sized to its text like every
// label, it stays at its designed left while the text leaves at least `margin` pixels to
// the border, and moves left as far as needed for an address wider than the one the box
// was drawn for, never closer than `margin` to the left border nor than `gap` to the
// label it follows on its line (`after`, if any; a wider one pushes it right). A text too
// wide for the room left is drawn narrower (TLabel::SetMaxWidth): the address is whole.
class TKeptInsideLabel : public TLabel {
 public:
  TKeptInsideLabel(TControl* parent, std::string name, int margin, const TLabel* after = nullptr, int gap = 0)
      : TLabel(parent, std::move(name)), margin_(margin), after_(after), gap_(gap) {}
  void FormShowing() override;

 private:
  int margin_;
  const TLabel* after_;
  int gap_;
  int designedLeft_ = -1;
};

class TAboutForm : public TForm {
 public:
  TAboutForm();

  // Top to bottom, as designed.
  TLabel Label1{this, "Label1"};  // the program's name
  TLabel Label2{this, "Label2"};  // version
  TLabel Label7{this, "Label7"};  // date
  TLabel Label5{this, "Label5"};  // "e-mail:"
  // DeveloperContact, a link after "e-mail:", as far from the right border as by design
  // (193 - 53 - 133 = 7 pixels), and the designed 5 pixels (53 - 8 - 40) after "e-mail:".
  TKeptInsideLabel Label6{this, "Label6", 7, &Label5, 5};
  TLabel Label4{this, "Label4"};  // "Домашняя страничка:"
  // HomePageUrl, a link, as far from the right border as the e-mail address above it.
  TKeptInsideLabel Label3{this, "Label3", 7};

  // The home page: the desktop opens HomePageUrl. Its outcome is not reported.
  void Label3Click(TObject* Sender);
  // A new e-mail: the desktop opens "mailto:" + DeveloperContact. Not reported either.
  void Label6Click(TObject* Sender);

 private:
  void Layout();
};

// The form, set when the application creates it.
extern TAboutForm* AboutForm;

// Where a window of `extent` pixels starts on one axis so that it is centred over a
// window that starts at `ownerOrigin` and is `ownerExtent` long (outer pixels both):
// ownerOrigin + ownerExtent / 2 - extent / 2, with exact halves in extended precision,
// truncated toward zero (neither rounded nor floored). A result beyond the 32-bit
// signed range raises ERangeCheckError ("Range check error").
//   CentredOrigin(109, 170, 171) == 108    (108,5)
//   CentredOrigin(-101, 170, 171) == -101  (-101,5)
int CentredOrigin(int ownerOrigin, int ownerExtent, int extent);
