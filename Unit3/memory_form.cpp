#include "Unit3/memory_form.h"

TMemoryForm* MemoryForm = nullptr;

TMemoryForm::TMemoryForm() : TForm("MemoryForm") { MemoryForm = this; }
