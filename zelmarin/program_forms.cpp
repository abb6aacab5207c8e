#include "zelmarin/program_forms.h"

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "window_layer/application.h"
#include "zelmarin/accessible_names.h"
#include "zelmarin1/main_window.h"

void CreateProgramForms() {
  Application.CreateForm(zelmarin);
  Application.CreateForm(DopForm);
  Application.CreateForm(AboutForm);
  Application.CreateForm(MemoryForm);
  ApplyAccessibleNames();
}
