#pragma once
// The window system's objects that the layer's classes keep: Qt's widgets, menus and
// application object in the Qt back-end; on Windows (ZELMARIN_LAYER_WIN32) the Win32
// back-end's own records of its windows, menus and message loop (window_layer/win32/).
// Internal to the layer.

#if defined(ZELMARIN_LAYER_WIN32)
namespace layer::win32 {
struct Widget;
struct MenuBar;
struct Menu;
struct MenuCommand;
struct Application;
}  // namespace layer::win32
namespace layer {
using NativeWidget = win32::Widget;
using NativeMenuBar = win32::MenuBar;
using NativeMenu = win32::Menu;
using NativeAction = win32::MenuCommand;
using NativeApplication = win32::Application;
}  // namespace layer
#else
class QAction;
class QApplication;
class QMenu;
class QMenuBar;
class QWidget;
namespace layer {
using NativeWidget = QWidget;
using NativeMenuBar = QMenuBar;
using NativeMenu = QMenu;
using NativeAction = QAction;
using NativeApplication = QApplication;
}  // namespace layer
#endif
