// The shell's "open", by the system's ShellExecuteW.

#include "window_layer/shell.h"

#include "window_layer/form.h"
#include "window_layer/win32/win32.h"

using layer::win32::Wide;

bool layer::OpenWithDesktop(TForm* owner, const std::string& verb, const std::string& file,
                            const std::string& parameters, const std::string& directory, int showCommand) {
  const HINSTANCE result = ShellExecuteW(owner != nullptr ? owner->Window()->hwnd : nullptr, Wide(verb).c_str(),
                                         Wide(file).c_str(), parameters.empty() ? nullptr : Wide(parameters).c_str(),
                                         directory.empty() ? nullptr : Wide(directory).c_str(), showCommand);
  return reinterpret_cast<INT_PTR>(result) > 32;
}
