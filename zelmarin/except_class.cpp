/*
 * Formats an exception as a report and shows it in a message box, with stderr as the fallback.
 */
#include "zelmarin/except_class.h"

#include <cstdio>

#include "program_settings.h"
#include "window_layer/message_box.h"
#include "window_layer/text.h"

std::string ErrorReport(const Exception& E) {
  return "Извините, ошибочка вышла - "_cp + E.ClassName() + ": " + E.Message() + "\r\n" +
         "Киньте камень в разработчика - "_cp + DeveloperContact + "\r\n" + "или проверьте корректность ввода"_cp;
}

// An exception leaving a noexcept function ends the program, so formatting and showing both happen
// inside the try.
void TExceptClass::HandleException(TObject*, const Exception& E) noexcept {
  try {
    ShowMessage(ErrorReport(E));
  } catch (...) {
    std::fputs("zelmarin: the error report could not be shown\n", stderr);
  }
}
