#pragma once
// The routing of input to a control's handlers, the same in both back-ends of the layer:
// TControl's RouteKey, RouteMousePress, RouteMouseRelease, RouteMouseMove, RouteClick and
// SelectMenuBar (window_layer/control.h tells what each does), TEdit::RouteChange and
// TComboBox's RoutePicked and RouteEdited are defined in input_routing.cpp; the
// back-ends' sources of the controls hold what differs (TComboBox::ShowPickedItem).
// Internal to the layer.

#include "window_layer/control.h"

namespace layer {

// A button as the window system's routing numbers it (0 left, 1 right, 2 middle) in the
// handlers' terms; another number counts as the left one.
TMouseButton ToMouseButton(int button);

}  // namespace layer
