#include "window_layer/help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "core/cp1251.h"
#include "window_layer/application_names.h"
#include "window_layer/qt/activation.h"
#include "window_layer/qt/qt_internal.h"

namespace {

// The help text itself: the help file's page, under the address help:<file name>, so that
// the links between its topics ("#...") are followed, and remembered, as in a browser.
class HelpText : public QTextBrowser {
 public:
  QString text;

  // A link clicked stays selected as the focus of the text; the page left keeps that
  // selection and would scroll to it when it is come back to, not to where the page stood.
  // So the selection goes before each move through the pages, the place on the page stays.
  void backward() override {
    ForgetLinkSelection();
    QTextBrowser::backward();
  }
  void forward() override {
    ForgetLinkSelection();
    QTextBrowser::forward();
  }

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    if (type == QTextDocument::HtmlResource && name.scheme() == QLatin1String("help")) return text;
    return QTextBrowser::loadResource(type, name);
  }

 private:
  void ForgetLinkSelection() {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return;
    const int left = horizontalScrollBar()->value(), top = verticalScrollBar()->value();
    cursor.clearSelection();
    setTextCursor(cursor);
    horizontalScrollBar()->setValue(left);
    verticalScrollBar()->setValue(top);
  }
};

// The help window: Back and Forward over the links followed, above the text. Titled by
// the help file's own title; it keeps its size (so that a window manager draws no sizing
// handle along its bottom edge), the text scrolls.
class HelpWindowWidget : public QWidget {
 public:
  HelpWindowWidget() {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    back = new QToolButton(this);
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setText(QString::fromUtf8("Назад"));
    back->setAccessibleName(QString::fromUtf8("Назад"));
    forward = new QToolButton(this);
    forward->setObjectName(QStringLiteral("HelpForward"));
    forward->setText(QString::fromUtf8("Вперёд"));
    forward->setAccessibleName(QString::fromUtf8("Вперёд"));
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addStretch();
    layout->addLayout(bar);
    browser = new HelpText;
    browser->setObjectName(QStringLiteral("HelpText"));
    browser->setOpenExternalLinks(false);
    layout->addWidget(browser);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    setFixedSize(520, 420);
  }
  QToolButton* back;
  QToolButton* forward;
  HelpText* browser;
  // Where the keyboard was when the help was asked for: it goes back there when the
  // window is closed, whichever window the window manager activates next.
  QPointer<QWidget> returnWindow;
  QPointer<QWidget> returnFocus;

 protected:
  void hideEvent(QHideEvent* event) override {
    QWidget::hideEvent(event);
    if (event->spontaneous() || QApplication::activeModalWidget() != nullptr) return;
    layer::ReturnKeyboardTo(returnWindow, returnFocus);
  }
};

HelpWindowWidget*& TheHelpWindow() {
  static HelpWindowWidget* window = nullptr;
  return window;
}

// The one help window of the program, made on first use.
HelpWindowWidget* HelpWindow() {
  HelpWindowWidget*& window = TheHelpWindow();
  if (window == nullptr) window = new HelpWindowWidget();
  return window;
}

}  // namespace

void layer::ShowHelpWindow(const std::string& file, const std::string& text, const std::string& anchor) {
  HelpWindowWidget* window = HelpWindow();
  HelpText* browser = window->browser;
  browser->text = QString::fromStdString(text);
  QUrl page(QStringLiteral("help:") + QString::fromStdString(file));
  if (!anchor.empty()) page.setFragment(QString::fromStdString(anchor));
  browser->setSource(page, QTextDocument::HtmlResource);
  if (anchor.empty()) {
    browser->moveCursor(QTextCursor::Start);
    browser->ensureCursorVisible();
  }
  // Titled as the help file names itself; a file without a title names the program.
  const QString title = browser->documentTitle();
  window->setWindowTitle(
      !title.isEmpty() ? title : ToQString(ApplicationTitle()) + QStringLiteral(" - ") + QString::fromStdString(file));
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != window) {
    window->returnWindow = active;
    window->returnFocus = active->focusWidget();
  }
  layer::StopKeeping();
  window->show();
  window->raise();
  window->activateWindow();
}

void CloseHelpWindow() {
  delete TheHelpWindow();
  TheHelpWindow() = nullptr;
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
