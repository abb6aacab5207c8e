// The main window's commands that show the side panels and the About box: the menu
// items "Доп. функции" and "О программе" and the three store buttons "П->".

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "zelmarin1/main_window.h"

void Tzelmarin::Panel2Click(TObject*) {}

void Tzelmarin::Button1Click(TObject*) {}

void Tzelmarin::Button2Click(TObject*) {}

void Tzelmarin::Button8Click(TObject*) {}

// The About box, centred over the main window's outer frame, top first: a range
// failure of the left leaves the new top in place. Shown modally.
void Tzelmarin::N4Click(TObject*) {
  AboutForm->SetTop(CentredOrigin(Top(), Height(), AboutForm->Height()));
  AboutForm->SetLeft(CentredOrigin(Left(), Width(), AboutForm->Width()));
  AboutForm->ShowModal();
}
