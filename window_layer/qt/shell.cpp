/*
 * Hands the file or address to the desktop's URL opener through Qt; the other arguments go unused.
 */
#include "window_layer/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "window_layer/qt/qt_internal.h"

bool layer::OpenWithDesktop(TForm*, const std::string&, const std::string& file, const std::string&, const std::string&,
                            int) {
  return QDesktopServices::openUrl(QUrl(ToQString(file), QUrl::TolerantMode));
}
