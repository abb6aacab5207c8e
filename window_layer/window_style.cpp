/*
 * Builds a style word from a border style and icon bits, can reduce it to a bordered pop-up, and
 * translates it into window-kind flags. The functions share no state: the word in TCreateParams
 * carries everything between them.
 */
#include "window_layer/window_style.h"

TWindowKind WindowKindOf(const TCreateParams& params) {
  TWindowKind kind;
  // The mask has two bits and both must be set; WS_BORDER alone counts as no title bar.
  const bool caption = (params.Style & WS_CAPTION) == WS_CAPTION;
  kind.Frameless = !caption;
  kind.BorderLine = !caption && (params.Style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0;
  kind.ToolWindow = !caption && (params.Style & WS_POPUP) != 0;
  kind.Resizable = (params.Style & WS_THICKFRAME) != 0 && caption;
  kind.CloseButton = caption && (params.Style & WS_SYSMENU) != 0;
  kind.MinimizeButton = caption && (params.Style & WS_SYSMENU) != 0 && (params.Style & WS_MINIMIZEBOX) != 0;
  kind.MaximizeButton =
      caption && (params.Style & WS_SYSMENU) != 0 && (params.Style & WS_MAXIMIZEBOX) != 0 && kind.Resizable;
  return kind;
}

void KeepBorderLineOnly(TCreateParams& Params) {
  Params.Style |= WS_POPUP;
  Params.Style &= ~WS_DLGFRAME;
  // XOR toggles, so the result depends on the bits at entry: 0x00C40000 becomes 0x80C40000,
  // 0x80840000, then 0x80810000. A second call would set WS_THICKFRAME again.
  Params.Style ^= WS_THICKFRAME | WS_MAXIMIZEBOX;
}

TCreateParams StandardWindowStyle(TFormBorderStyle borderStyle, unsigned borderIcons) {
  TCreateParams params;
  switch (borderStyle) {
    case TFormBorderStyle::bsSizeable: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case TFormBorderStyle::bsSingle: params.Style |= WS_CAPTION; break;
    case TFormBorderStyle::bsDialog:
      params.Style |= WS_POPUP | WS_CAPTION;
      params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::bsNone: params.Style |= WS_POPUP; break;
  }
  if (borderStyle == TFormBorderStyle::bsNone) return params;
  if (borderIcons & biSystemMenu) params.Style |= WS_SYSMENU;
  // Dialogs leave here, so the minimise and maximise icons have no effect on them.
  if (borderStyle == TFormBorderStyle::bsDialog) return params;
  if (borderIcons & biMinimize) params.Style |= WS_MINIMIZEBOX;
  if (borderIcons & biMaximize) params.Style |= WS_MAXIMIZEBOX;
  return params;
}
