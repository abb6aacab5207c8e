// The main window's commands that show the side panels and the About box: the menu
// items "Доп. функции" and "О программе" and the three store buttons "П->".

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "zelmarin1/main_window.h"

#include "core/failures.h"

namespace {

// 32-bit signed sums of the placement rules; a result beyond the range raises
// EIntOverflow ("Integer overflow"), as the run time's overflow check does.
int CheckedAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw EIntOverflow();
  return sum;
}

int CheckedSubtract(int a, int b) {
  int difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) throw EIntOverflow();
  return difference;
}

// A store button: the field's text, an empty one too, replaces the slot's; then the
// memory panel is docked with its top-left corner at the main window's top-right
// corner (outer frames) and shown, also when it was shown and dragged elsewhere. An
// overflow of the left leaves the text copied and the top set, and the panel where it
// was, not shown.
void StoreInMemory(const Tzelmarin& main, const TEdit& field, TEdit& slot) {
  slot.SetText(field.Text());
  MemoryForm->SetOuterTop(main.OuterTop());
  MemoryForm->SetOuterLeft(CheckedAdd(main.OuterLeft(), main.OuterWidth()));
  MemoryForm->Show();
}

}  // namespace

// The extra functions panel, shown or hidden. Shown, it is placed anew with its bottom
// edge on the main window's bottom edge and its right edge on the main window's left
// edge (outer frames), in 32-bit arithmetic: an overflow leaves a top already set in
// place and the panel hidden.
void Tzelmarin::Panel2Click(TObject*) {
  if (DopForm->Visible()) {
    DopForm->Hide();
    return;
  }
  int y = CheckedAdd(OuterTop(), OuterHeight());
  y = CheckedSubtract(y, DopForm->OuterHeight());
  DopForm->SetOuterTop(y);
  const int x = CheckedSubtract(OuterLeft(), DopForm->OuterWidth());
  DopForm->SetOuterLeft(x);
  DopForm->Show();
}

void Tzelmarin::Button1Click(TObject*) { StoreInMemory(*this, Edit1, MemoryForm->Edit1); }

void Tzelmarin::Button2Click(TObject*) { StoreInMemory(*this, Edit2, MemoryForm->Edit2); }

void Tzelmarin::Button8Click(TObject*) { StoreInMemory(*this, EditResult, MemoryForm->Edit3); }

// The About box, centred over the main window's outer frame, top first: a range
// failure of the left leaves the new top in place. Shown modally.
void Tzelmarin::N4Click(TObject*) {
  AboutForm->SetOuterTop(CentredOrigin(OuterTop(), OuterHeight(), AboutForm->OuterHeight()));
  AboutForm->SetOuterLeft(CentredOrigin(OuterLeft(), OuterWidth(), AboutForm->OuterWidth()));
  AboutForm->ShowModal();
}
