#include "Unit4/dop_form.h"

TDopForm* DopForm = nullptr;

TDopForm::TDopForm() : TForm("DopForm") { DopForm = this; }
