#pragma once
// The help files compiled into the program (help_text.cpp.in, filled in by the build).

#include <string>

namespace layer::win32 {

// The text of the compiled-in help file of that name, empty when there is none.
std::string CompiledHelpText(const std::string& fileName);

}  // namespace layer::win32
