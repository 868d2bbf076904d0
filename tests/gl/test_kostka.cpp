// kostka's form on a real context: which texture each face shows and which way up, the keys
// of its own, missing textures and the close.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "GlTest.h"
#include "ImageFiles.h"
#include "Unit1.h"

namespace {

enum Barwa { Czerwona, Zielona, Niebieska, Ciemna, Szara };

// A 64 x 64 texture whose top-left quadrant has the colour of its number (1 red, 2 green,
// 3 blue) and the rest is black: the face shows which texture it carries and which way up.
void ZapiszZnakowana(const std::string& plik, int numer) {
    const int n = 64;
    const auto barwa = [numer](int x, int y) {
        const bool znak = x < n / 2 && y < n / 2;
        const auto kanal = [&](int ktory) {
            return static_cast<unsigned char>(znak && numer == ktory ? 255 : 0);
        };
        return fixtures::Rgb{kanal(1), kanal(2), kanal(3)};
    };
    const fixtures::BmpFormat format; // 24 bits, bottom-up, as most files are
    const fixtures::Bytes wiersze = fixtures::BmpRows(format, n, n, nullptr, barwa);
    ASSERT_TRUE(fixtures::WriteFile(plik, fixtures::BmpFile(format, n, n, wiersze))) << plik;
}

Barwa Rozpoznaj(Piksel p) {
    const int najwiekszy = std::max({p.r, p.g, p.b});
    if (najwiekszy < 40)
        return Ciemna;
    if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30)
        return Szara;
    return p.r == najwiekszy ? Czerwona : (p.g == najwiekszy ? Zielona : Niebieska);
}

class KostkaTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // A fresh folder of our own: tests run in parallel.
        std::random_device los;
        do
            katalog_ =
                std::filesystem::temp_directory_path() / ("lumora-kostka-" + std::to_string(los()));
        while (!std::filesystem::create_directory(katalog_));
        poprzedniKatalog_ = std::filesystem::current_path();
        std::filesystem::current_path(katalog_);
    }
    void TearDown() override {
        GlTest::TearDown();
        std::filesystem::current_path(poprzedniKatalog_);
        std::filesystem::remove_all(katalog_);
    }
    void ZapiszTekstury(bool druga = true) {
        ZapiszZnakowana("tekstura1.bmp", 1);
        if (druga)
            ZapiszZnakowana("tekstura2.bmp", 2);
        ZapiszZnakowana("tekstura3.bmp", 3);
    }
    // Turns the cube so one face looks at the camera, stopped, and draws it.
    void Pokaz(TForm1* f, float phi, float theta) {
        f->Timer()->SetEnabled(false);
        f->Phi = phi;
        f->Theta = theta;
        f->Rysuj();
    }
    // The quadrants of the face in view: top-left, top-right, bottom-left, bottom-right.
    std::array<Barwa, 4> Cwiartki(TForm1* f) {
        const int cx = f->ClientWidth() / 2, cy = f->ClientHeight() / 2, d = 15;
        return {Rozpoznaj(Odczytaj(cx - d, cy - d)), Rozpoznaj(Odczytaj(cx + d, cy - d)),
                Rozpoznaj(Odczytaj(cx - d, cy + d)), Rozpoznaj(Odczytaj(cx + d, cy + d))};
    }

  private:
    std::filesystem::path katalog_;
    std::filesystem::path poprzedniKatalog_;
};

} // namespace

TEST_F(KostkaTest, StartsSpinningWithItsCaptionAndNoMessages) {
    ZapiszTekstury();
    auto* f = Utworz<TForm1>();
    ASSERT_TRUE(MaKontekst(f));
    EXPECT_TRUE(dialogi.empty());
    EXPECT_TRUE(f->Timer()->Enabled());
    EXPECT_EQ(f->SzybkoscPhi, 10.0f);
    EXPECT_EQ(f->SzybkoscTheta, 1.0f);
    EXPECT_EQ(f->SwobodneObrotyWygaszanie(), 0.0f);
    EXPECT_FLOAT_EQ(f->NatezenieSwiatlaOtoczenia(), 0.5f);
    const std::string wersja = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(f->Caption(), "Lumora, OpenGL " + wersja + ",   F1 - Pomoc");
    for (unsigned t : f->Tekstury)
        EXPECT_TRUE(glIsTexture(t));
}

TEST_F(KostkaTest, EachSideFaceShowsItsTextureUprightAndUnmirrored) {
    ZapiszTekstury();
    auto* f = Utworz<TForm1>();
    ASSERT_TRUE(MaKontekst(f));
    struct Widok {
        const char* sciana;
        float phi, theta;
        Barwa barwa;
    };
    const Widok widoki[] = {{"front", 0, 0, Czerwona},
                            {"back", 180, 0, Czerwona},
                            {"right", 270, 0, Zielona},
                            {"left", 90, 0, Zielona}};
    for (const Widok& w : widoki) {
        Pokaz(f, w.phi, w.theta);
        const auto c = Cwiartki(f);
        EXPECT_EQ(c[0], w.barwa) << w.sciana;
        EXPECT_EQ(c[1], Ciemna) << w.sciana;
        EXPECT_EQ(c[2], Ciemna) << w.sciana;
        EXPECT_EQ(c[3], Ciemna) << w.sciana;
        if (HasFailure())
            ZapiszKlatke(std::string("kostka-") + w.sciana);
    }
    // Top and bottom carry texture 3; its marked corner is on the face somewhere.
    for (float theta : {90.0f, -90.0f}) {
        Pokaz(f, 0, theta);
        const auto c = Cwiartki(f);
        EXPECT_EQ(std::count(c.begin(), c.end(), Niebieska), 1) << theta;
        EXPECT_EQ(std::count(c.begin(), c.end(), Ciemna), 3) << theta;
    }
}

TEST_F(KostkaTest, TexturingOffGivesPlainLitFacesAndTheMaterialIsRestored) {
    ZapiszTekstury();
    auto* f = Utworz<TForm1>();
    ASSERT_TRUE(MaKontekst(f));
    f->Timer()->SetEnabled(false);
    f->Perform(WM_KEYDOWN, 'T', 0);
    Pokaz(f, 0, 0);
    for (Barwa b : Cwiartki(f))
        EXPECT_EQ(b, Szara);
    f->Perform(WM_KEYDOWN, 'T', 0);
    Pokaz(f, 0, 0);
    EXPECT_EQ(Cwiartki(f)[0], Czerwona);
    // The highlight is the scene's own: after the frame the material has no shine again.
    float odbicie[4];
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, odbicie);
    EXPECT_EQ(odbicie[0], 0.0f);
    GLint kontrola = 0;
    glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &kontrola);
    EXPECT_EQ(kontrola, GL_SINGLE_COLOR);
}

TEST_F(KostkaTest, AMissingTextureIsReportedAndItsFacesArePlain) {
    ZapiszTekstury(false);
    auto* f = Utworz<TForm1>();
    ASSERT_TRUE(MaKontekst(f));
    ASSERT_EQ(dialogi.size(), 1u);
    EXPECT_EQ(dialogi[0].Text, "Brak pliku tekstury tekstura2.bmp");
    Pokaz(f, 270, 0);
    for (Barwa b : Cwiartki(f))
        EXPECT_EQ(b, Szara);
    Pokaz(f, 0, 0);
    EXPECT_EQ(Cwiartki(f)[0], Czerwona);
}

TEST_F(KostkaTest, InAnEmptyFolderEveryFileIsReportedOnce) {
    auto* f = Utworz<TForm1>();
    ASSERT_TRUE(MaKontekst(f));
    ASSERT_EQ(dialogi.size(), 3u);
    EXPECT_EQ(dialogi[0].Text, "Brak pliku tekstury tekstura1.bmp");
    EXPECT_EQ(dialogi[1].Text, "Brak pliku tekstury tekstura2.bmp");
    EXPECT_EQ(dialogi[2].Text, "Brak pliku tekstury tekstura3.bmp");
    Pokaz(f, 30, 20);
    EXPECT_EQ(Rozpoznaj(Odczytaj(f->ClientWidth() / 2, f->ClientHeight() / 2)), Szara);
}

// The boxes of missing files open while the form is set up, its spin already started: the
// cube turns behind them, and the set-up goes on to its caption once they are closed.
TEST_F(KostkaTest, TheCubeSpinsBehindTheBoxesOfItsSetUp) {
    OknaOtwartePrzez(std::chrono::milliseconds(150));
    auto* f = Utworz<TForm1>();
    ASSERT_TRUE(MaKontekst(f));
    EXPECT_EQ(dialogi.size(), 3u);
    // kostka starts at Phi 0 and turns a degree a tick: 0.45 s of boxes are some 45 ticks.
    EXPECT_GE(f->Phi, 10.0f) << "the cube stood still behind the boxes";
    const std::string wersja = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(f->Caption(), "Lumora, OpenGL " + wersja + ",   F1 - Pomoc");
    for (unsigned t : f->Tekstury)
        EXPECT_TRUE(glIsTexture(t));
}

TEST_F(KostkaTest, QStopsAndRestartsTheSpinAndArrowsMoveTheCube) {
    ZapiszTekstury();
    auto* f = Utworz<TForm1>();
    f->Perform(WM_KEYDOWN, 'Q', 0);
    EXPECT_FALSE(f->Timer()->Enabled());
    EXPECT_EQ(f->SzybkoscPhi, 0.0f);
    f->Perform(WM_KEYDOWN, 'Q', 0);
    EXPECT_TRUE(f->Timer()->Enabled());
    EXPECT_EQ(f->SzybkoscPhi, 10.0f);
    EXPECT_EQ(f->SzybkoscTheta, 1.0f);

    f->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    f->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    f->Perform(WM_KEYDOWN, VK_UP, 0);
    EXPECT_FLOAT_EQ(f->X, 0.2f);
    EXPECT_FLOAT_EQ(f->Y, 0.1f);
    f->Perform(WM_KEYDOWN, VK_LEFT, 0);
    f->Perform(WM_KEYDOWN, VK_DOWN, 0);
    f->Perform(WM_KEYDOWN, VK_DOWN, ssShift); // with a modifier: nothing
    EXPECT_FLOAT_EQ(f->X, 0.1f);
    EXPECT_FLOAT_EQ(f->Y, 0.0f);
}

TEST_F(KostkaTest, TheHelpBoxListsTheKeys) {
    ZapiszTekstury();
    auto* f = Utworz<TForm1>();
    dialogi.clear();
    f->Perform(WM_KEYDOWN, VK_F1, 0);
    ASSERT_EQ(dialogi.size(), 1u);
    EXPECT_EQ(dialogi[0].Caption, "TLumora");
    const std::string koniec =
        "\n\n+/- - Jasność światła otoczenia\nstrzałki - ruch obiektu\n\nQ - Animacja\n"
        "B - Alpha blending\nA - Antyaliasing\nM - Mgła\nN - Nieruchomy pokój\nT - Teksturowanie";
    ASSERT_GE(dialogi[0].Text.size(), koniec.size());
    EXPECT_EQ(dialogi[0].Text.substr(dialogi[0].Text.size() - koniec.size()), koniec);
    EXPECT_EQ(dialogi[0].Text.rfind("Lumora 1.1\n", 0), 0u);
}

TEST_F(KostkaTest, ClosingDeletesTheTexturesWhileTheContextIsCurrent) {
    ZapiszTekstury();
    auto* f = Utworz<TForm1>();
    ASSERT_TRUE(MaKontekst(f));
    f->Perform(WM_CLOSE, 0, 0);
    ASSERT_EQ(CurrentRenderingContext(), f->RC());
    for (unsigned t : f->Tekstury)
        EXPECT_FALSE(glIsTexture(t));
}
