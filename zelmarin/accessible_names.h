#pragma once
// Names and descriptions for assistive technology (screen readers, Qt's accessibility
// interface): every control of the program's four windows, the windows themselves and
// the main menu get a Russian name that says what the control does, so that the "C",
// "/-/" and "П->" buttons of the two rows and the two picture buttons are told apart.
// The hint texts of the status strip serve as descriptions where there is one. What a
// sighted user sees besides (the waiting operator, the hint in the strip, which input is
// active and whether the result is fresh, all told by a text or a colour) is told in
// words too, and each change of it is announced: a label's name follows its caption, and
// a field's description begins with what its colour shows.
//
// One table for the whole program (accessible_texts.cpp); ApplyAccessibleNames puts it on
// the forms once they exist, through the window layer (window_layer/control.h, labels.h),
// and leaves everything else of the forms as it is. The windows and the main menu are
// named by each back-end's own part (accessible_names_qt.cpp; on Windows they are read by
// their captions, accessible_names_win32.cpp). Through Qt a screen reader reads the names
// only once it has turned Qt's accessibility on, so start-up names nothing until then
// (ApplyAccessibleNamesWhenAsked).

#include <span>

#include "window_layer/colors.h"
#include "window_layer/labels.h"

struct TAccessibleText {
  const char* Form;     // the form's name ("zelmarin", "DopForm", ...)
  const char* Control;  // the control's name; "" for the form's window itself
  // UTF-8. "%1" stands for the control's caption; a label's name follows its caption as
  // it changes, the caption said in the words of AccessibleCaptionWords where it has some.
  const char* Name;
  const char* Description;                       // UTF-8; "" for none
  TAccessibleRole Role = TAccessibleRole::Text;  // labels only
};

// How a label's caption is said in its name ("%1"): the waiting operator "+" as
// "сложение", an empty caption as "нет".
struct TAccessibleCaptionWords {
  const char* Form;
  const char* Control;
  const char* Caption;  // UTF-8, as the label shows it
  const char* Words;    // UTF-8
};

// What a control's colour tells a sighted user, in the words that begin its description
// while it has the colour.
struct TAccessibleColorMeaning {
  const char* Form;
  const char* Control;
  TColor Color;
  const char* Words;  // UTF-8
};

std::span<const TAccessibleText> AccessibleTexts();
std::span<const TAccessibleCaptionWords> AccessibleCaptionWords();
std::span<const TAccessibleColorMeaning> AccessibleColorMeanings();

// Names every control of every form created so far that has a row in the tables, the
// form windows, and the main menu bar and its submenus.
void ApplyAccessibleNames();

// ---- Each back-end's part (accessible_names_qt.cpp, accessible_names_win32.cpp) ----
// Names the form windows and the main menus of the forms created so far.
void NameWindowsAndMenus();
// ApplyAccessibleNames for the forms created so far, as soon as assistive technology asks
// for names: through Qt when its accessibility is turned on (Qt's bridge to the screen
// readers does it when one runs; at once if it is on already), and for every form created
// after that as it is created; on Windows at once (the system reads the controls at any
// time).
void ApplyAccessibleNamesWhenAsked();
