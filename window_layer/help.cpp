#include "window_layer/help.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextBrowser>

#include "core/cp1251.h"
#include "window_layer/application_names.h"
#include "window_layer/qt_internal.h"

namespace {

THelpHandler& Handler() {
  static THelpHandler handler;
  return handler;
}

bool HasAnchor(const std::string& helpText, const std::string& anchor) {
  return helpText.find("name=\"" + anchor + "\"") != std::string::npos ||
         helpText.find("id=\"" + anchor + "\"") != std::string::npos;
}

QTextBrowser*& TheHelpWindow() {
  static QTextBrowser* window = nullptr;
  return window;
}

// The one help window of the program, made on first use.
QTextBrowser* HelpWindow() {
  QTextBrowser*& window = TheHelpWindow();
  if (window == nullptr) {
    window = new QTextBrowser();
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setOpenExternalLinks(false);
    window->resize(520, 420);
  }
  return window;
}

bool Open(const std::string& anchor) {
  const std::string& file = ApplicationHelpFile();
  const std::string text = LoadHelpText(file);
  if (text.empty()) return false;
  const THelpRequest request{file, anchor};
  if (THelpHandler handler = Handler()) {
    handler(request);
    return true;
  }
  QTextBrowser* window = HelpWindow();
  window->setWindowTitle(ToQString(ApplicationTitle()) + QStringLiteral(" - ") + QString::fromStdString(file));
  window->setHtml(QString::fromStdString(text));
  window->show();
  window->raise();
  window->activateWindow();
  if (anchor.empty()) {
    window->moveCursor(QTextCursor::Start);
    window->ensureCursorVisible();
  } else {
    window->scrollToAnchor(QString::fromStdString(anchor));
  }
  return true;
}

}  // namespace

void CloseHelpWindow() {
  delete TheHelpWindow();
  TheHelpWindow() = nullptr;
}

THelpHandler SetHelpHandler(THelpHandler handler) {
  THelpHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

std::string LoadHelpText(const std::string& fileName) {
  if (fileName.empty()) return {};
  const QString name = QString::fromStdString(fileName);
  const QString dir = QCoreApplication::applicationDirPath();
  for (const QString& path : {QStringLiteral(":/help/") + name, dir + QStringLiteral("/") + name,
                              dir + QStringLiteral("/../share/zelmarin/help/") + name}) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) return file.readAll().toStdString();
  }
  return {};
}

std::string HelpAnchorForContext(const std::string& helpText, int context) {
  const std::string anchor = "context-" + std::to_string(context);
  return HasAnchor(helpText, anchor) ? anchor : std::string();
}

std::string HelpAnchorForKeyword(const std::string& helpText, const std::string& keywordCp1251) {
  const std::string anchor = "keyword-" + Cp1251ToUtf8(keywordCp1251);
  return HasAnchor(helpText, anchor) ? anchor : std::string();
}

bool HelpContext(int context) {
  return Open(HelpAnchorForContext(LoadHelpText(ApplicationHelpFile()), context));
}

bool HelpKeyword(const std::string& keyword) {
  return Open(HelpAnchorForKeyword(LoadHelpText(ApplicationHelpFile()), keyword));
}
