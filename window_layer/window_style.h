#pragma once
// Window styles as a form's creation parameters name them. A form's AdjustWindowStyle
// (window_layer/form.h) computes the style word; the layer turns its bits into the
// window system's window kind:
//   WS_POPUP without a title bar  -> a frameless tool window, with a one-pixel border
//                                    line when WS_BORDER is set;
//   title bar (WS_BORDER|WS_DLGFRAME) -> a normal window with a title; WS_SYSMENU gives
//                                    the close button, WS_MINIMIZEBOX / WS_MAXIMIZEBOX
//                                    the minimise / maximise buttons;
//   WS_THICKFRAME                 -> resizable; without it the window keeps its size.

#include <cstdint>

constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_CAPTION = 0x00C00000u;  // WS_BORDER | WS_DLGFRAME
constexpr std::uint32_t WS_BORDER = 0x00800000u;
constexpr std::uint32_t WS_DLGFRAME = 0x00400000u;
constexpr std::uint32_t WS_SYSMENU = 0x00080000u;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000u;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000u;

constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001u;
constexpr std::uint32_t WS_EX_LAYERED = 0x00080000u;

struct TCreateParams {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
};

enum class TFormBorderStyle { bsSizeable, bsSingle, bsDialog, bsNone };
enum TBorderIconBits : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// The standard parameters of a form with this border style and these border icons, what
// TForm::AdjustWindowStyle gives before a form adjusts them.
TCreateParams StandardWindowStyle(TFormBorderStyle borderStyle, unsigned borderIcons);

// What the window system makes of a style word (for tests and the layer).
struct TWindowKind {
  bool Frameless = false;   // no title bar
  bool BorderLine = false;  // frameless with a thin border line
  bool ToolWindow = false;  // a pop-up that keeps no task-bar entry
  bool Resizable = false;
  bool CloseButton = false;
  bool MinimizeButton = false;
  bool MaximizeButton = false;
};
TWindowKind WindowKindOf(const TCreateParams& params);

// The side panels' style, applied to the standard parameters of a sizeable form without
// border icons (the title bar WS_BORDER | WS_DLGFRAME and the sizing frame, no system
// menu, no maximise bit): a pop-up that keeps only the thin WS_BORDER line. The
// maximise bit ends up set, without effect on a window that has neither title bar nor
// system menu.
//   void AdjustWindowStyle(TCreateParams& Params) override {
//     TForm::AdjustWindowStyle(Params);
//     KeepBorderLineOnly(Params);
//   }
void KeepBorderLineOnly(TCreateParams& Params);
