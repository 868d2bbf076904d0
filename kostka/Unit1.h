// kostka: a spinning cube of edge 2 with three textures, one per pair of opposite faces, and
// a specular highlight.
#pragma once

#include "FormaDemo.h"
#include "WierszPolecen.h"
#include "platform/Forms.h"

class TForm1 : public TFormaDemo {
  public:
    using TFormaDemo::TFormaDemo;
    static const TFormResource<TForm1>& Resource();

    // Texture names: front and back, left and right, top and bottom.
    unsigned int Tekstury[3] = {0, 0, 0};

    // The command-line argument KATALOG: the folder the texture files are read from.
    static const TArgumentFormy Argument;
    // That folder, empty for the current one. Set once by the entry, before the form exists.
    static String KatalogTekstur;

    void RysujScene() override;
    void RysujSzescian(float a);
    void PokazPomoc() override;

    // Deletes the textures while the context is still current.
    void FormClose(TObject* Sender, TCloseAction& Action);
    // Q starts and stops the spin, the arrows move the cube; then the demo keys.
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) override;

  protected:
    void Inicjuj() override;

  private:
    void WczytajTekstury();
};

extern TForm1* Form1;
