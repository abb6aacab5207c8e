#pragma once
// TAboutForm: the About box, created hidden at start-up.

#include "window_layer/form.h"

class TAboutForm : public TForm {
 public:
  TAboutForm();
};

// The form, set when the application creates it.
extern TAboutForm* AboutForm;
