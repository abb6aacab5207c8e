/*
 * Installs the failure hook, starts the application, then creates the forms; InitializeProgram has
 * to run before CreateProgramForms.
 */
#include "zelmarin/program_forms.h"

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "window_layer/application.h"
#include "window_layer/dispatch.h"
#include "zelmarin/accessible_names.h"
#include "zelmarin/except_class.h"
#include "zelmarin1/main_window.h"

void InitializeProgram(int& argc, char** argv, TExceptClass* handler) {
  if (handler != nullptr) {
    // The lambda holds the bare pointer, so the handler must outlive the hook; main.cpp clears the
    // hook before destroying it.
    SetFailureHook([handler](TObject* Sender, const Exception& E) { handler->HandleException(Sender, E); });
  }
  Application.Initialize(argc, argv);
  Application.SetTitle("zelmarin");
  Application.SetHelpFile("DEDAVI.HLP");
}

void CreateProgramForms() {
  Application.CreateForm(zelmarin);
  Application.CreateForm(DopForm);
  Application.CreateForm(AboutForm);
  Application.CreateForm(MemoryForm);
  // Comes last because naming walks the forms that exist at that moment.
  ApplyAccessibleNamesWhenAsked();
}
