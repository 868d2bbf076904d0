// Draws a program's own form as its menu icon: one frame of the real scene on a square window
// of the offscreen driver, written as PNG files of the hicolor sizes.
//   ikona PREFIX R PHI THETA [pokoj]
// writes PREFIX-48.png, PREFIX-128.png and PREFIX-256.png: the camera at distance R, the
// model turned by PHI and THETA degrees, and with "pokoj" the stationary room behind it.
// Compiled once per program against its Unit1.h; run it in the folder the program reads its
// files from. Where the scene leaves the background bare, the icon is transparent.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Unit1.h"
#include "ZapisPng.h"
#include "platform/Application.h"

namespace {

// The frame is drawn twice this size of the largest icon and scaled down, which smooths
// the edges.
constexpr int kKlatka = 512;
constexpr int kRozmiary[] = {48, 128, 256};

// The program's form on a square window, without its event handlers.
class TIkona : public TForm1 {
  public:
    using TForm1::TForm1;
    static const TFormResource<TIkona>& Resource() {
        static const TFormResource<TIkona> zasob = [] {
            TFormResource<TIkona> z;
            z.Layout = TForm1::Resource().Layout;
            z.Layout.Width = z.Layout.Height = kKlatka;
            return z;
        }();
        return zasob;
    }
};

// Pixels as 4 floats each, red, green, blue, alpha, the top row first; colours premultiplied
// by alpha, so that scaling averages them right.
struct Obraz {
    int bok = 0;
    std::vector<float> p;
};

std::vector<unsigned char> Klatka(TIkona& forma, TColor tlo) {
    forma.SetKolorTla(tlo); // draws the frame
    std::vector<unsigned char> rgba(static_cast<size_t>(kKlatka) * kKlatka * 4);
    glFinish();
    // The offscreen driver's context is single-buffered: the frame is in the front buffer.
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kKlatka, kKlatka, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The scene's opacity from the same frame on black and on white: where the background shows
// through, the two differ by as much as the backgrounds do.
Obraz Wytnij(const std::vector<unsigned char>& naCzarnym,
             const std::vector<unsigned char>& naBialym) {
    Obraz o{kKlatka, std::vector<float>(naCzarnym.size())};
    for (int y = 0; y < kKlatka; ++y)
        for (int x = 0; x < kKlatka; ++x) {
            // glReadPixels gives the bottom row first.
            const size_t z = (static_cast<size_t>(kKlatka - 1 - y) * kKlatka + x) * 4;
            const size_t d = (static_cast<size_t>(y) * kKlatka + x) * 4;
            float roznica = 0;
            for (int c = 0; c < 3; ++c)
                roznica += naBialym[z + c] - naCzarnym[z + c];
            float alfa = 1.0f - roznica / (3 * 255.0f);
            alfa = alfa < 0 ? 0 : (alfa > 1 ? 1 : alfa);
            for (int c = 0; c < 3; ++c)
                o.p[d + c] = naCzarnym[z + c] / 255.0f; // on black: already premultiplied
            o.p[d + 3] = alfa;
        }
    return o;
}

// Scales a square image down to bok x bok, each pixel the average of the area it covers.
Obraz Zmniejsz(const Obraz& zrodlo, int bok) {
    const double skala = static_cast<double>(zrodlo.bok) / bok;
    // Weights of the source columns (or rows) that destination column i covers.
    auto wagi = [&](int i, int& od, std::vector<double>& w) {
        const double a = i * skala, b = (i + 1) * skala;
        od = static_cast<int>(a);
        w.clear();
        for (int s = od; s < b && s < zrodlo.bok; ++s)
            w.push_back((s + 1 < b ? s + 1 : b) - (s > a ? s : a));
    };
    Obraz o{bok, std::vector<float>(static_cast<size_t>(bok) * bok * 4)};
    std::vector<double> wx, wy;
    for (int y = 0; y < bok; ++y) {
        int y0 = 0;
        wagi(y, y0, wy);
        for (int x = 0; x < bok; ++x) {
            int x0 = 0;
            wagi(x, x0, wx);
            double suma[4] = {0, 0, 0, 0};
            for (size_t j = 0; j < wy.size(); ++j)
                for (size_t i = 0; i < wx.size(); ++i) {
                    const size_t z = ((y0 + j) * zrodlo.bok + x0 + i) * 4;
                    for (int c = 0; c < 4; ++c)
                        suma[c] += wy[j] * wx[i] * zrodlo.p[z + c];
                }
            for (int c = 0; c < 4; ++c)
                o.p[(static_cast<size_t>(y) * bok + x) * 4 + c] =
                    static_cast<float>(suma[c] / (skala * skala));
        }
    }
    return o;
}

bool Zapisz(const Obraz& o, const std::string& plik) {
    std::vector<unsigned char> rgba(o.p.size());
    for (size_t i = 0; i < o.p.size(); i += 4) {
        const float alfa = o.p[i + 3];
        for (int c = 0; c < 3; ++c) {
            const float v = alfa > 0 ? o.p[i + c] / alfa : 0;
            rgba[i + c] = static_cast<unsigned char>(v >= 1 ? 255 : v * 255 + 0.5f);
        }
        rgba[i + 3] = static_cast<unsigned char>(alfa * 255 + 0.5f);
    }
    const TWynikZapisu wynik =
        ZapiszPng(plik, {rgba.data(), o.bok, o.bok, TFormatPikseli::RGBA, false});
    if (!wynik)
        std::fprintf(stderr, "ikona: cannot write %s: %s\n", plik.c_str(), wynik.Powod.c_str());
    return wynik.Zapisano;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && !(argc == 6 && std::string(argv[5]) == "pokoj")) {
        std::fprintf(stderr, "usage: ikona PREFIX R PHI THETA [pokoj]\n");
        return 2;
    }
    TIkona* forma = nullptr;
    try {
        Application->Initialize();
        Application->CreateForm(forma);
    } catch (const Exception& e) {
        std::fprintf(stderr, "ikona: %s\n", e.what());
        return 1;
    }
    if (forma->RC() == nullptr || forma->ClientWidth() != kKlatka ||
        forma->ClientHeight() != kKlatka) {
        std::fprintf(stderr, "ikona: no %d x %d OpenGL window on this video driver\n", kKlatka,
                     kKlatka);
        return 1;
    }
    forma->R = std::strtof(argv[2], nullptr);
    forma->Phi = std::strtof(argv[3], nullptr);
    forma->Theta = std::strtof(argv[4], nullptr);
    forma->SetNieruchomyPokoj(argc == 6);

    const Obraz obraz = Wytnij(Klatka(*forma, 0x00000000), Klatka(*forma, 0x00FFFFFF));
    const GLenum blad = glGetError();
    if (blad != GL_NO_ERROR) {
        std::fprintf(stderr, "ikona: OpenGL error 0x%04X\n", blad);
        return 1;
    }
    int wynik = 0;
    for (int bok : kRozmiary)
        if (!Zapisz(Zmniejsz(obraz, bok),
                    std::string(argv[1]) + "-" + std::to_string(bok) + ".png"))
            wynik = 1;
    Application->Shutdown();
    return wynik;
}
