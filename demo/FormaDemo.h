// What both demo programs share: the keys that switch lights and OpenGL features, and the
// two light sources.
#pragma once

#include "Lumora.h"
#include "platform/Forms.h"

// The window both demo programs open: 870 x 500 at (193, 169), keys seen by the form first.
TFormLayout UkladFormyDemo();

// A form with the demo keys and lights. The keys need no wiring: the form's key-down event
// calls FormKeyDown unless the form resource names a handler of its own, so a resource with
// only a layout, such as {UkladFormyDemo()}, is enough.
class TFormaDemo : public TLumora {
  public:
    explicit TFormaDemo(TComponent* owner);

    // The form's key-down event, raised before the framework's own keys see the same key.
    // '0'..'7' toggle the lights, '+'/'-' change the ambient light, A antialiasing,
    // B blending, M fog, N the room, T texturing; every key redraws. A derived form adds keys
    // by overriding it and calling TFormaDemo::FormKeyDown for the demo ones.
    virtual void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

    void UstawZrodlaSwiatla() override;
    // A grey directional light along the viewing direction.
    void UstawSwiatlo1();
    // A white-highlight spot light below and in front of the model.
    void UstawSwiatlo4();

  protected:
    // The properties both programs start with, the one place they are written.
    static TWlasciwosci WlasciwosciDemo();
    // Sets them (UstawWlasciwosci).
    void UstawWlasciwosciDemo();
    // "Lumora, OpenGL <version>,   F1 - Pomoc"
    String TytulDemo() const;
};
