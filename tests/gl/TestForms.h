// Forms the GL tests make: one that records what the framework calls on it, and one that
// draws a small asymmetric model so that rotation and movement show in pixels.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "FormaDemo.h"
#include "Lumora.h"
#include "platform/Forms.h"

TFormLayout UkladTestowy(int szerokosc = 200, int wysokosc = 200);

// Draws a red square of half edge 0.5 centred at (0.5, 0.5, 0): it sits up and right of the
// origin, so turns and moves change which pixels it covers.
void RysujZnacznik();

class TFormaZapisujaca : public TLumora {
  public:
    using TLumora::TLumora;
    static const TFormResource<TFormaZapisujaca>& Resource();

    void RysujScene() override;
    void UstawZrodlaSwiatla() override;

    std::vector<std::string> zdarzenia;
    int klatki = 0;
    bool zasobWczytanyPrzedSwiatlami = false;
    bool timerPrzedSwiatlami = false;
    // The model-view matrix the lights were last placed through.
    std::array<float, 16> macierzSwiatel{};

  protected:
    void Inicjuj() override;
};

// The demo form with the marker model; its key handler is the demo programs' own.
class TFormaDemoTestowa : public TFormaDemo {
  public:
    using TFormaDemo::TFormaDemo;
    static const TFormResource<TFormaDemoTestowa>& Resource();
    void RysujScene() override;
    int klatki = 0;
};
