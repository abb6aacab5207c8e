#include "window_layer/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "window_layer/application_names.h"
#include "window_layer/message_box.h"
#include "window_layer/qt/frame_extents.h"
#include "window_layer/qt/platform_choice.h"
#include "window_layer/qt/qt_internal.h"
#include "window_layer/qt/style.h"

TApplication Application;

namespace {

// Qt's own texts in Russian, read from Qt's translations at the first text asked of them
// (a field's context menu, the buttons of a box): no window shows one at start-up. Until
// then they say they hold none, so that installing them announces no change of language,
// which would ask them for the layout direction (left to right, as without them).
class QtTextsInRussian : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return !read_.load() || texts_.isEmpty(); }
  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
    std::call_once(reading_, [this] {
      (void)texts_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
      read_ = true;
    });
    return texts_.translate(context, sourceText, disambiguation, n);
  }

 private:
  mutable std::once_flag reading_;
  mutable std::atomic<bool> read_ = false;
  mutable QTranslator texts_;
};

bool InitializingWindowSystem = false;
QtMessageHandler PreviousMessageHandler = nullptr;
// The display that the window system could not open, as it named it ("" while none).
QByteArray UnansweredDisplay;

// One line and exit status 2: no display named at all, or the one named did not answer.
void NoDisplay() {
  if (UnansweredDisplay.isEmpty()) {
    std::fputs("zelmarin: no graphical display (set DISPLAY or WAYLAND_DISPLAY, or run in a desktop session)\n",
               stderr);
  } else {
    std::fprintf(stderr,
                 "zelmarin: the graphical display %s does not answer (set DISPLAY or WAYLAND_DISPLAY to one that "
                 "does, or run in a desktop session)\n",
                 UnansweredDisplay.constData());
  }
  std::fflush(stderr);
  std::_Exit(2);
}

// While the window system starts, its complaints about a missing display end the
// program with one clear line instead of a page of plugin diagnostics. The X11 plugin
// names the display it tried (DISPLAY, or -display on the command line); the Wayland
// one names none, so that is WAYLAND_DISPLAY's.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (InitializingWindowSystem) {
    if (type == QtFatalMsg) NoDisplay();
    static const QLatin1String x11Failure("could not connect to display");
    if (const qsizetype at = message.indexOf(x11Failure); at >= 0) {
      UnansweredDisplay = message.mid(at + x11Failure.size()).trimmed().toLocal8Bit();
      return;
    }
    if (message.contains(QLatin1String("Failed to create wl_display"))) {
      if (UnansweredDisplay.isEmpty()) UnansweredDisplay = qgetenv("WAYLAND_DISPLAY");
      if (UnansweredDisplay.isEmpty()) UnansweredDisplay = "wayland-0";
      return;
    }
    if (message.contains(QLatin1String("Could not load the Qt platform plugin"))) return;
  }
  if (PreviousMessageHandler != nullptr) PreviousMessageHandler(type, context, message);
}

bool DisplayConfigured() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return true;  // offscreen, vnc, ... choose for themselves
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

TApplication::TApplication() = default;

// The window system cannot be taken down during the static destruction at exit (its own
// globals are gone by then): Finalize does it; here what is left is let go.
TApplication::~TApplication() {
  if (qt_) {
    for (auto& form : forms_) (void)form.release();
    (void)qt_.release();
  }
}

void TApplication::EndWindowSystem() { qt_.reset(); }

void TApplication::Initialize(int& argc, char** argv) {
  if (qt_) return;
  if (!DisplayConfigured()) NoDisplay();
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  PreviousMessageHandler = qInstallMessageHandler(StartupMessages);
  InitializingWindowSystem = true;
  {
    const layer::WindowSystemChoice choice(layer::CurrentWindowSystemSetting(argc, argv));
    qt_ = std::make_unique<QApplication>(argc, argv);
  }
  InitializingWindowSystem = false;
  qt_->setQuitOnLastWindowClosed(false);
  // The window system's own texts (the fields' context menu, its dialogs' buttons) are
  // Russian like the program's, whatever the user's locale.
  QCoreApplication::installTranslator(new QtTextsInRussian(qt_.get()));
  if (QStyle* style = CreateProgramStyle()) QApplication::setStyle(style);
  if (!ApplicationTitle().empty()) qt_->setApplicationName(ToQString(ApplicationTitle()));
  // The window system's own texts (menu bars, message boxes, the help window) are in the
  // forms' default font, 8-point MS Sans Serif, as on the platform the forms were made
  // for. With Qt's default font they would be in a second family, which start-up would
  // load for the menu bar alone.
  QApplication::setFont(ToQFont(TFont{}));
  // The core shows its boxes through the application's message box.
  SetMessageSink(
      [](const std::string& text, const std::string& caption, unsigned flags) { MessageBox(text, caption, flags); });
  // What the first showing of a decorated form asks the X server is asked ahead.
  layer::LookAheadForFrames();
}

// The title names the application (and captions the plain message dialogs); it is not
// the display name, which X11 would append to the title bar of every window.
void TApplication::SetTitle(const std::string& title) {
  SetApplicationTitle(title);
  if (qt_) qt_->setApplicationName(ToQString(title));
}

int TApplication::RunMessageLoop() { return qt_->exec(); }

void TApplication::Terminate() {
  if (qt_) qt_->quit();
}
