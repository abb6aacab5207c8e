// The tables (accessible_texts.cpp) put on the controls through the window layer, alike
// for both back-ends.

#include "zelmarin/accessible_names.h"

#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "window_layer/application.h"
#include "window_layer/buttons.h"
#include "window_layer/form.h"

namespace {

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The caption that the form gave a button, UTF-8.
std::string CaptionOf(const TControl& control) {
  if (const auto* button = dynamic_cast<const TButton*>(&control)) return Cp1251ToUtf8(button->Caption());
  if (const auto* radio = dynamic_cast<const TRadioButton*>(&control)) return Cp1251ToUtf8(radio->Caption());
  return {};
}

// `pattern` (UTF-8) with its "%1" standing for `caption` (UTF-8), in the layer's code page.
std::string NameWith(std::string_view pattern, const std::string& caption) {
  std::string name(pattern);
  if (const auto at = name.find("%1"); at != std::string::npos) name.replace(at, 2, caption);
  return Utf8ToCp1251(name);
}

// A label's name of its caption (Windows-1251 both): the row's pattern, the caption said
// in its words.
std::string LabelName(const TAccessibleText& row, const std::string& caption) {
  const std::string shown = Trimmed(Cp1251ToUtf8(caption));
  for (const TAccessibleCaptionWords& words : AccessibleCaptionWords()) {
    if (std::string_view(words.Form) == row.Form && std::string_view(words.Control) == row.Control &&
        shown == words.Caption) {
      return NameWith(row.Name, words.Words);
    }
  }
  return NameWith(row.Name, shown);
}

void Apply(TControl& control, const TAccessibleText& row) {
  if (auto* label = dynamic_cast<TLabel*>(&control)) {
    if (row.Role != TAccessibleRole::Text) label->SetAccessibleRole(row.Role);
    label->SetAccessibleNameOf([&row](const std::string& caption) { return LabelName(row, caption); });
  } else {
    control.SetAccessibleName(NameWith(row.Name, Trimmed(CaptionOf(control))));
  }
  control.SetAccessibleDescription(Utf8ToCp1251(row.Description));
}

}  // namespace

void ApplyAccessibleNames() {
  for (const auto& form : Application.Forms()) {
    for (const TAccessibleText& row : AccessibleTexts()) {
      if (form->Name() != row.Form || *row.Control == '\0') continue;
      if (TControl* control = form->FindControl(row.Control)) Apply(*control, row);
    }
    for (const TAccessibleColorMeaning& meaning : AccessibleColorMeanings()) {
      if (form->Name() != meaning.Form) continue;
      if (TControl* control = form->FindControl(meaning.Control)) {
        control->SetColorMeaning(meaning.Color, Utf8ToCp1251(meaning.Words));
      }
    }
  }
  NameWindowsAndMenus();
}
