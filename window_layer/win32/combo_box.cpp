// TComboBox on the system's editable COMBOBOX control.

#include "window_layer/combo_box.h"

#include "window_layer/win32/win32.h"

using layer::win32::Kind;
using layer::win32::Narrow;
using layer::win32::Wide;
using layer::win32::WindowText;
using WidgetRecord = layer::win32::Widget;

// CBS_DROPDOWN: an edit field and a list. The user's typing comes as CBN_EDITCHANGE, a
// pick from the list as CBN_SELCHANGE; WM_SETTEXT from the program raises neither. A
// press and release in the field is no pick: OnClick comes from CBN_SELCHANGE alone
// (RoutePicked), as the Qt back-end raises it from its box's own pick.
TComboBox::TComboBox(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget = layer::win32::CreateChild(Kind::Combo, *parent, L"COMBOBOX",
                                                   WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0);
  widget->command = [this](WORD code) {
    if (code == CBN_SELCHANGE) {
      RoutePicked(static_cast<int>(SendMessageW(Widget()->hwnd, CB_GETCURSEL, 0, 0)));
    } else if (code == CBN_EDITCHANGE) {
      RouteEdited();
    }
  };
  SetClicksFromWidget();
  Attach(widget);
  // Keys, characters and the mouse come to the box's own edit.
  layer::win32::RouteChildOf(widget, GetWindow(widget->hwnd, GW_CHILD));
}

std::string TComboBox::Text() const { return Narrow(WindowText(Widget()->hwnd)); }

void TComboBox::SetText(const std::string& text) {
  if (text == Text()) return;
  SetWindowTextW(Widget()->hwnd, Wide(text).c_str());
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  HWND hwnd = Widget()->hwnd;
  const std::wstring text = WindowText(hwnd);
  SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  SetWindowTextW(hwnd, text.c_str());
}

std::vector<std::string> TComboBox::Items() const {
  HWND hwnd = Widget()->hwnd;
  std::vector<std::string> items;
  const auto count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring item(static_cast<std::size_t>(SendMessageW(hwnd, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    const auto copied = SendMessageW(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    items.push_back(Narrow(item));
  }
  return items;
}

void TComboBox::SetItemHeight(int height) { SendMessageW(Widget()->hwnd, CB_SETITEMHEIGHT, 0, height); }

void TComboBox::ApplyColor() { TControl::ApplyColor(); }

void TComboBox::ShowPickedItem(const std::string& item) { SetWindowTextW(Widget()->hwnd, Wide(item).c_str()); }
