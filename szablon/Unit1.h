// szablon: the smallest complete Lumora form, with an empty scene. Copy it to start a form
// of your own.
#pragma once

#include "FormaDemo.h"
#include "platform/Forms.h"

class TForm1 : public TFormaDemo {
  public:
    using TFormaDemo::TFormaDemo;
    static const TFormResource<TForm1>& Resource();

    void RysujScene() override {}

  protected:
    void Inicjuj() override;
};

extern TForm1* Form1;
