#pragma once
// The global error report: every failure that escapes an event handler ends here, in
// one plain message dialog in Russian; after it is closed the program goes on.

#include <string>

#include "core/failures.h"
#include "window_layer/object.h"

// The report's text (Windows-1251): three lines joined by CR LF, no line break at the end:
//   Извините, ошибочка вышла - <kind>: <message>
//   Киньте камень в разработчика - <DeveloperContact>
//   или проверьте корректность ввода
std::string ErrorReport(const Exception& E);

class TExceptClass : public TObject {
 public:
  // The application's failure hook: shows ErrorReport(E) in the plain message dialog
  // and returns when it is closed. Sender is not used. Never fails.
  void HandleException(TObject* Sender, const Exception& E) noexcept;
};
