#pragma once
// TMemoryForm: the memory panel, a small window without a title bar that keeps copies
// of the main window's three values as texts, created hidden at start-up. The main
// window's store buttons "П->" (Tzelmarin::Button1Click, Button2Click, Button8Click)
// copy a field into its slot and dock the panel at the main window's right edge:
//   Edit1 ("1 константа ") <- the main window's Edit1
//   Edit2 ("2 константа")  <- its Edit2
//   Edit3 ("Результат")    <- its EditResult
// A double click on a slot copies its text into the main window's active input (Edit1
// or Edit2; nothing for the operation box or the result field). The left or the middle
// button drags the panel by its background or a caption; a double click on the
// background hides it, keeping the texts. Moving the mouse over it writes hints into
// the main window's hint strip.

#include "window_layer/edit.h"
#include "window_layer/form.h"
#include "window_layer/labels.h"

class TMemoryForm : public TForm {
 public:
  TMemoryForm();

  TLabel Label1{this, "Label1"};
  TEdit Edit1{this, "Edit1"};
  TLabel Label2{this, "Label2"};
  TEdit Edit2{this, "Edit2"};
  TLabel Label3{this, "Label3"};
  TEdit Edit3{this, "Edit3"};

  // Recall: the slot's text into the active input of the main window.
  void Edit1DblClick(TObject* Sender);
  void Edit2DblClick(TObject* Sender);
  void Edit3DblClick(TObject* Sender);
  // Hides the panel (a double click on its background).
  void FormDblClick(TObject* Sender);
  // Starts a move of the panel with the mouse, for every button but the right one.
  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Edit1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

  // A pop-up with a thin border line: no title bar, no sizing frame.
  void AdjustWindowStyle(TCreateParams& Params) override;
};

// The form, set when the application creates it.
extern TMemoryForm* MemoryForm;
