// plansza: a program of one's own as a student makes it, for the test that runs it on every
// platform: a square textured with moja.bmp of its folder, and a key of its own, K, that draws
// the square in plain yellow instead.
#pragma once

#include "FormaDemo.h"
#include "platform/Forms.h"

class TForm1 : public TFormaDemo {
  public:
    using TFormaDemo::TFormaDemo;
    static const TFormResource<TForm1>& Resource();

    unsigned int Tekstura = 0;
    bool Zolty = false;

    void RysujScene() override;
    void FormClose(TObject* Sender, TCloseAction& Action);
    // K: the square yellow, or textured again; then the demo keys.
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) override;

  protected:
    void Inicjuj() override;
};

extern TForm1* Form1;
