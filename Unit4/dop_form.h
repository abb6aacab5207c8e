#pragma once
// TDopForm: the extra functions panel, created hidden at start-up.

#include "window_layer/form.h"

class TDopForm : public TForm {
 public:
  TDopForm();
};

// The form, set when the application creates it.
extern TDopForm* DopForm;
