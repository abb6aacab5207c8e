#pragma once
// TMemoryForm: the memory panel, created hidden at start-up.

#include "window_layer/form.h"

class TMemoryForm : public TForm {
 public:
  TMemoryForm();
};

// The form, set when the application creates it.
extern TMemoryForm* MemoryForm;
