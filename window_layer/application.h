#pragma once
// The application object: it starts the window system, makes and keeps the forms in
// the order they are created (the first one is the main window), and runs the message
// loop.
//
//   SetFailureHook([&](TObject* sender, const Exception& e) { ... });  // window_layer/dispatch.h
//   Application.Initialize(argc, argv);     // the window system; exits if there is no display
//   Application.SetTitle("zelmarin");
//   Application.CreateForm(zelmarin);       // Tzelmarin* zelmarin: the main window
//   Application.Run();                      // shows the main window; ends when it closes
//
// Every event handler runs through Dispatch (window_layer/dispatch.h), which hands a
// failure that escapes it to the failure hook; without a hook the failure's message is
// shown in the application's message box with the error icon. The title and the help
// file name are kept in window_layer/application_names.h.

#include <memory>
#include <string>
#include <vector>

#include "window_layer/form.h"

#include "window_layer/native.h"

class TApplication : public TObject {
 public:
  TApplication();
  ~TApplication() override;

  // Starts the window system. On a machine without a display it writes one line to
  // standard error and ends the program with exit code 2.
  void Initialize(int& argc, char** argv);
  bool Initialized() const { return qt_ != nullptr; }

  const std::string& Title() const;
  void SetTitle(const std::string& title);
  const std::string& HelpFile() const;
  void SetHelpFile(const std::string& helpFile);

  // Creates a form of type T, stores it in `ref` and keeps it until the end (or until
  // DestroyForms). The first form created becomes the main form. Its constructor runs
  // its OnCreate handler (FormCreate) before the next form exists.
  template <class T>
  void CreateForm(T*& ref) {
    auto form = std::make_unique<T>();
    ref = form.get();
    Adopt(std::move(form));
  }
  TForm* MainForm() const { return ::MainForm(); }  // window_layer/form.h
  // The forms the application owns (the form code knows them too: LiveForms).
  const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }
  // Destroys every form, the last created first (tests start each case afresh).
  void DestroyForms();

  // Shows the main form and runs the message loop until the main form closes.
  // Returns the loop's exit code.
  int Run();
  void Terminate();
  // Destroys the forms and the window system; the end of main calls it.
  void Finalize();

 private:
  void Adopt(std::unique_ptr<TForm> form);
  // The back-end's shares of Run and Finalize: the window system's message loop (its exit
  // code), and the window system's end.
  int RunMessageLoop();
  void EndWindowSystem();
  std::unique_ptr<layer::NativeApplication> qt_;
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication Application;
