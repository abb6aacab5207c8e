#include "Unit2/about_form.h"

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm() : TForm("AboutForm") { AboutForm = this; }
