// On Windows the system's accessibility names each control by its own window text (the
// buttons' captions, the fields' texts) and each window by its caption. The controls that
// show a picture or no text at all carry their name from the program's table
// (accessible_texts.cpp) as that window text, which they do not draw
// (TControl::SetAccessibleName); every other control is read by what it shows, and the
// descriptions have no place to go.

#include <string_view>

#include "core/cp1251.h"
#include "window_layer/application.h"
#include "window_layer/form.h"
#include "zelmarin/accessible_names.h"

void ApplyAccessibleNames() {
  for (const auto& form : Application.Forms()) {
    for (const TAccessibleText& text : AccessibleTexts()) {
      // A name made of the caption ("%1") is a label's, which is read by its text anyway.
      if (form->Name() != text.Form || *text.Control == '\0' ||
          std::string_view(text.Name).find("%1") != std::string_view::npos)
        continue;
      if (TControl* control = form->FindControl(text.Control)) control->SetAccessibleName(Utf8ToCp1251(text.Name));
    }
  }
}
