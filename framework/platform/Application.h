// The application object: start-up, the main form factory and the message loop, made of turns.
#pragma once

#include <memory>

#include "Exception.h"
#include "Forms.h"
#include "Types.h"

// Whether a turn of the loop may wait.
enum class TTurnWait {
    UntilNext, // for the next event or the next timer's deadline, however long
    NoWait,    // not at all: only what is pending now is delivered, only what is due fired
};

class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;

    // Opens the display. Throws Exception when there is none; a display that shows nothing to
    // a person (an offscreen one) is accepted only when the user asked for it by name.
    void Initialize();

    // Builds a form of class T from T's resource, stores it in `ref` and completes its
    // construction with full virtual dispatch. The first form made is the main form; its
    // window is made first, and without one Exception is thrown.
    template <class T> void CreateForm(T*& ref) {
        auto* form = new T(this);
        ref = form;
        const TFormResource<T>& resource = T::Resource();
        form->LoadLayout(resource.Layout);
        if (resource.OnClose)
            form->OnClose = [form, h = resource.OnClose](TObject* s, TCloseAction& a) {
                (form->*h)(s, a);
            };
        if (resource.OnKeyDown)
            form->OnKeyDown = [form, h = resource.OnKeyDown](TObject* s, WORD& k, TShiftState sh) {
                (form->*h)(s, k, sh);
            };
        RegisterForm(form);
        form->AfterConstruction();
    }

    TForm* MainForm() const;

    // Shows the main form and runs turns until the main form is closed or a quit message
    // arrives; returns at once when that happened while the forms were being made. Where the
    // host owns the loop (a browser, which calls the program back once a frame and never lets it
    // block), Run hands the loop over once the main form is shown and does not return: each of
    // the host's frames is a turn that does not wait, and the one that ends the loop takes
    // Run's end, shuts the application down (Shutdown) and ends the program with exit code 0.
    void Run();
    // One turn of the loop: waits as `wait` says for the next event or the next timer's
    // deadline, delivers the messages of every pending event, then fires the timers that are
    // due. Run, a host's frames and a modal box's loop are made of turns. False once the loop is
    // to end (the main form closed, a quit message, Terminate).
    bool Turn(TTurnWait wait = TTurnWait::UntilNext);
    // Ends the loop before its next turn.
    void Terminate();
    bool Running() const;

    // The program's file as an absolute path in UTF-8 (empty when the system does not say),
    // for finding the files installed with it.
    String ExeName() const;

    // Modal report of an exception's message.
    void ShowException(const Exception& e);

    // Destroys the forms (in reverse order of creation) and closes the display; the
    // application's destruction asks for it too, so it is taken once the program ends however
    // the loop ended.
    void Shutdown();

  private:
    void RegisterForm(TForm* form);
};

extern TApplication* const Application;

// Ends the loop if it still runs.
void PostQuitMessage(int exitCode);

// One line, in Polish, on what the framework runs on here, for the help box.
String PlatformDescription();
