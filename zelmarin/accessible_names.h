#pragma once
// Names and descriptions for assistive technology (screen readers, Qt's accessibility
// interface): every control of the program's four windows, the windows themselves and
// the main menu get a Russian name that says what the control does, so that the "C",
// "/-/" and "П->" buttons of the two rows and the two picture buttons are told apart.
// The hint texts of the status strip serve as descriptions where there is one.
//
// One table for the whole program (accessible_texts.cpp); ApplyAccessibleNames puts it on
// the forms once they exist and leaves everything else of the forms as it is. On Windows
// the system reads the controls' window texts: only the controls that draw none (the
// picture buttons, the panel) take their names from the table (accessible_names_win32.cpp).

#include <span>

struct TAccessibleText {
  const char* Form;         // the form's name ("zelmarin", "DopForm", ...)
  const char* Control;      // the control's name; "" for the form's window itself
  const char* Name;         // UTF-8; "%1" stands for the control's caption as the form set it
  const char* Description;  // UTF-8; "" for none
};

std::span<const TAccessibleText> AccessibleTexts();

// Names every control of every form created so far that has a row in the table, the
// form windows, and the main menu bar and its submenus.
void ApplyAccessibleNames();
