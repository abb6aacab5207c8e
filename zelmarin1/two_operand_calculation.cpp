// The two-operand calculation: Calk and the handlers that lead to it.

#include "zelmarin1/main_window.h"

void Tzelmarin::Calk(std::string, std::string, std::string) {}

void Tzelmarin::RavnoClick(TObject*) {}

void Tzelmarin::EditResultClick(TObject*) {}

void Tzelmarin::Edit2KeyPress(TObject*, char&) {}

void Tzelmarin::Edit3Click(TObject*) {}

void Tzelmarin::Edit3KeyPress(TObject*, char&) {}
