// mojaforma: a lit pyramid with coloured faces, turned with the mouse, with the demo keys and
// lights. The form of a program of one's own: copy the folder and change RysujScene().
#pragma once

#include "FormaDemo.h"
#include "platform/Forms.h"

class TForm1 : public TFormaDemo {
  public:
    using TFormaDemo::TFormaDemo;
    static const TFormResource<TForm1>& Resource();

    void RysujScene() override;

  protected:
    void Inicjuj() override;
};

extern TForm1* Form1;
