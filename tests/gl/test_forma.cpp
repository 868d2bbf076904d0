// The form's life, its properties, the frame and the window keys, on a real context.
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <limits>

#include "GlTest.h"
#include "TestForms.h"

namespace {

const std::string kBladFormatu = "Nie udało się ustalić formatu pikseli";
const std::string kBladKontekstu = "Nie udało się pobrać uchwytu kontekstu grafiki";
const std::string kBladInicjacji = "Inicjacja grafiki OpenGL nie powiodła się";

std::vector<std::string> Teksty(const std::vector<DialogRequest>& dialogi) {
    std::vector<std::string> t;
    for (const auto& d : dialogi)
        t.push_back(d.Text);
    return t;
}

float Macierz(GLenum ktora, int i) {
    float m[16];
    glGetFloatv(ktora, m);
    return m[i];
}

bool Jednostkowa(GLenum ktora) {
    for (int i = 0; i < 16; ++i)
        if (Macierz(ktora, i) != (i % 5 == 0 ? 1.0f : 0.0f))
            return false;
    return true;
}

// Resizes the window and delivers its WM_SIZE, as the message loop would.
void ZmienRozmiar(TForm* f, int w, int h) {
    f->SetClientSize(w, h);
    f->Perform(WM_SIZE, 0, MakeSizeParam(w, h));
}

} // namespace

using FormaTest = GlTest;

TEST_F(FormaTest, ConstructionRunsTheDerivedFormsOverridesInOrder) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    ASSERT_GE(f->zdarzenia.size(), 3u);
    // The derived lights are set during the framework's set-up, after the resource and the
    // timer, and the derived initialisation runs last; the first frame, on showing, draws the
    // derived scene.
    EXPECT_EQ(f->zdarzenia[0], "UstawZrodlaSwiatla");
    EXPECT_TRUE(f->zasobWczytanyPrzedSwiatlami);
    EXPECT_TRUE(f->timerPrzedSwiatlami);
    EXPECT_EQ(f->zdarzenia[1], "Inicjuj");
    EXPECT_EQ(f->zdarzenia.back(), "RysujScene");
    EXPECT_TRUE(dialogi.empty());
}

TEST_F(FormaTest, ANewFormIsBlackEmptyAndReadyToTurn) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    EXPECT_EQ(f->KolorTla(), clBlack);
    EXPECT_FALSE(f->NieruchomyPokoj());
    EXPECT_EQ(f->NieruchomyPokoj_Kolor(), clBlue);
    EXPECT_FALSE(f->PokazujOsie);
    EXPECT_FALSE(f->PokazujInformacje);
    EXPECT_TRUE(f->Teksturowanie());
    EXPECT_TRUE(f->ObslugaMyszy());
    EXPECT_TRUE(f->SwobodneObroty());
    EXPECT_FLOAT_EQ(f->SwobodneObrotyWygaszanie(), 0.3f);
    EXPECT_FLOAT_EQ(f->NatezenieSwiatlaOtoczenia(), 0.3f);
    EXPECT_EQ(f->R, 10.0f);
    EXPECT_EQ(f->Phi, 0.0f);
    EXPECT_EQ(f->Theta, 0.0f);
    EXPECT_FALSE(f->Zmaksymalizowane);
    EXPECT_FALSE(f->Timer()->Enabled());
    EXPECT_EQ(f->Timer()->Interval(), 10u);
    EXPECT_FALSE(f->Mgla());
    const std::string wersja = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(f->Caption(), "Lumora, OpenGL " + wersja);

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    float otoczenie[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, otoczenie);
    EXPECT_FLOAT_EQ(otoczenie[0], 0.3f);
    EXPECT_FLOAT_EQ(otoczenie[2], 0.3f);
    GLint trybMgly = 0;
    glGetIntegerv(GL_FOG_MODE, &trybMgly);
    EXPECT_EQ(trybMgly, GL_LINEAR);

    // The marker sits up and right of the centre; the rest of the window is background.
    f->Rysuj();
    const Piksel tlo = Odczytaj(10, 10);
    EXPECT_EQ(tlo.r + tlo.g + tlo.b, 0);
    const Piksel znacznik = Odczytaj(f->ClientWidth() / 2 + 3, f->ClientHeight() / 2 - 3);
    EXPECT_GT(znacznik.r, 200);
}

TEST_F(FormaTest, TheProjectionFollowsTheClientsShape) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    // Frustum (-0.1, 0.1, -0.1 r, 0.1 r, 0.3, 100) with r = height / width: the horizontal
    // scale stays 3 and a window twice as tall as wide halves the vertical scale.
    ZmienRozmiar(f, 100, 200);
    EXPECT_FLOAT_EQ(Macierz(GL_PROJECTION_MATRIX, 0), 3.0f);
    EXPECT_FLOAT_EQ(Macierz(GL_PROJECTION_MATRIX, 5), 1.5f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 200);
    ZmienRozmiar(f, 200, 200);
    EXPECT_FLOAT_EQ(Macierz(GL_PROJECTION_MATRIX, 5), 3.0f);
}

TEST_F(FormaTest, DegenerateClientSizesDoNotBreakTheProjection) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    // A minimised window reports 0 x 0; with no width there is no aspect ratio, and with no
    // height OpenGL refuses the flat frustum: either way the projection stays the identity
    // and frames still draw, until a normal size comes back.
    for (auto [w, h] : {std::pair{0, 200}, {200, 0}, {0, 0}}) {
        f->Perform(WM_SIZE, 0, MakeSizeParam(w, h));
        f->Perform(WM_PAINT, 0, 0);
        EXPECT_TRUE(Jednostkowa(GL_PROJECTION_MATRIX)) << w << " x " << h;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    ZmienRozmiar(f, 1, 1);
    EXPECT_FLOAT_EQ(Macierz(GL_PROJECTION_MATRIX, 5), 3.0f);
    ZmienRozmiar(f, 200, 200);
    EXPECT_FLOAT_EQ(Macierz(GL_PROJECTION_MATRIX, 0), 3.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FormaTest, AmbientIntensityIsClampedAndShown) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> przypadki[] = {{-0.2f, 0.0f}, {1.7f, 1.0f}, {nan, 0.0f},
                                                 {0.5f, 0.5f},  {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (auto [zapisane, odczytane] : przypadki) {
        f->SetNatezenieSwiatlaOtoczenia(zapisane);
        EXPECT_EQ(f->NatezenieSwiatlaOtoczenia(), odczytane) << zapisane;
        float otoczenie[4];
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, otoczenie);
        EXPECT_EQ(otoczenie[1], odczytane);
    }
    const std::string tytul = f->Caption();
    f->PokazujInformacje = true;
    f->SetNatezenieSwiatlaOtoczenia(0.51f); // just below 0.51 as a float
    EXPECT_EQ(f->Caption(), "Natezenie oswietlenia otoczenia: 50%");
    f->SetNatezenieSwiatlaOtoczenia(1.0f);
    EXPECT_EQ(f->Caption(), "Natezenie oswietlenia otoczenia: 100%");
}

TEST_F(FormaTest, WritersRedrawAtOnceOrAtTheNextFrame) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    int przed = f->klatki;
    f->SetKolorTla(0x000000FF); // red
    EXPECT_EQ(f->klatki, przed + 1);
    EXPECT_GT(Odczytaj(5, 5).r, 250);
    f->SetMgla(true);
    EXPECT_EQ(f->klatki, przed + 2);
    EXPECT_TRUE(f->Mgla());
    przed = f->klatki;
    f->SetNieruchomyPokoj(true);
    f->SetTeksturowanie(false);
    f->SetNieruchomyPokoj_Kolor(0x0000FF00);
    EXPECT_EQ(f->klatki, przed);
    // All of them at once: one frame, the ambient light clamped as its writer does.
    TLumora::TWlasciwosci w;
    w.KolorTla = 0x00FF0000; // blue
    w.NatezenieSwiatlaOtoczenia = 2;
    f->UstawWlasciwosci(w);
    EXPECT_EQ(f->klatki, przed + 1);
    EXPECT_EQ(f->NatezenieSwiatlaOtoczenia(), 1.0f);
    EXPECT_FALSE(f->NieruchomyPokoj());
    EXPECT_GT(Odczytaj(5, 5).b, 250);
}

TEST_F(FormaTest, AHiddenFormDrawsNoFrameAndShowingDrawsOneWithWhatWasSetMeanwhile) {
    // Frames before the window is shown would be seen by no one, and a software OpenGL builds
    // shaders for each: the set-up's writers, paints and resizes draw nothing. Showing draws
    // the first frame at once, since a window system may show a window only with its first
    // frame and send no paint before it (Wayland).
    auto* f = UtworzUkryta<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    f->Rysuj();
    f->SetKolorTla(0x000000FF); // red
    f->SetMgla(false);
    f->Perform(WM_PAINT, 0, 0);
    f->Perform(WM_SIZE, 0, MakeSizeParam(200, 200));
    EXPECT_EQ(f->klatki, 0);
    f->Show();
    EXPECT_EQ(f->klatki, 1);
    // Read from the state, not the pixels: under Wine the frame read back just after a newly
    // shown window's first swap is black.
    float tlo[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, tlo);
    EXPECT_EQ(tlo[0], 1.0f) << "the first frame lacks the colour set while hidden";
    // Closed, the window is hidden again until it is shown once more.
    f->Close();
    f->Rysuj();
    EXPECT_EQ(f->klatki, 1);
    f->Show();
    EXPECT_EQ(f->klatki, 2);
}

TEST_F(FormaTest, AHiddenFormLeavesTheMatrixAFrameLeavesSoLightsSetAfterItStandTheSame) {
    // glLight's position is taken through the model-view matrix current at the call, and a
    // form sets its lights again after frames (a resize, the ambient): the frame a hidden form
    // does not draw must leave that matrix as the drawn frame does.
    const auto matrix = [] {
        std::array<float, 16> m{};
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        return m;
    };
    auto* f = UtworzUkryta<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    f->R = 7;
    f->Phi = 30;
    f->Theta = 20;
    f->X = 0.5f;
    glLoadIdentity();
    f->Rysuj();
    const std::array<float, 16> hidden = matrix();
    // Setting the properties at once sets the lighting up again, through that matrix too.
    glLoadIdentity();
    f->UstawWlasciwosci(TLumora::TWlasciwosci{});
    EXPECT_EQ(hidden, f->macierzSwiatel) << "the lights are placed through another matrix";
    f->Show();
    glLoadIdentity();
    f->Rysuj();
    EXPECT_EQ(hidden, matrix());
    EXPECT_NE(hidden[14], 0.0f) << "the camera's distance is not in the matrix";
}

TEST_F(FormaTest, TheRoomStaysPutWhileTheModelMoves) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    f->SetNieruchomyPokoj(true);
    f->Rysuj();
    // A point on the back wall, away from the model.
    const int x = f->ClientWidth() * 35 / 100, y = f->ClientHeight() * 65 / 100;
    const Piksel sciana = Odczytaj(x, y);
    EXPECT_GT(sciana.b, 40);
    EXPECT_LT(sciana.r, sciana.b);
    f->Phi = 90;
    f->Theta = 45;
    f->X = 0.4f;
    f->R = 14;
    f->Rysuj();
    const Piksel potem = Odczytaj(x, y);
    EXPECT_EQ(potem.r, sciana.r);
    EXPECT_EQ(potem.g, sciana.g);
    EXPECT_EQ(potem.b, sciana.b);
    if (HasFailure())
        ZapiszKlatke("pokoj");
}

TEST_F(FormaTest, AxesAppearOnRequestInWhiteAndInBlueWithTheModel) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    f->PokazujOsie = true;
    f->Phi = 180; // the model's x axis now points left, the world's right
    f->Rysuj();
    const int cx = f->ClientWidth() / 2, cy = f->ClientHeight() / 2;
    const Piksel swiat = Odczytaj(cx + 20, cy);
    const Piksel model = Odczytaj(cx - 20, cy);
    // Lit lines: white and blue-tinted, each shaded by the lights.
    EXPECT_GT(swiat.r, 30);
    EXPECT_EQ(swiat.r, swiat.b);
    EXPECT_GT(model.b, model.r + 10);
    if (HasFailure())
        ZapiszKlatke("osie");
}

// Construction failures: each shows its message and construction goes on.
struct Awaria {
    const char* nazwa;
    GlFaults usterki;
    std::vector<std::string> komunikaty;
};

void PrintTo(const Awaria& p, std::ostream* os) {
    *os << p.nazwa;
}

class AwarieTest : public GlTest, public ::testing::WithParamInterface<Awaria> {};

TEST_P(AwarieTest, ShowTheirMessagesInOrderAndLeaveAWorkingWindow) {
    SetGlFaults(GetParam().usterki);
    auto* f = Utworz<TFormaZapisujaca>();
    SetGlFaults({});
    EXPECT_EQ(Teksty(dialogi), GetParam().komunikaty);
    EXPECT_EQ(f->Caption(), "Lumora, OpenGL ");
    // Without a context nothing draws, but messages and keys still work.
    f->Perform(WM_PAINT, 0, 0);
    f->Perform(WM_SIZE, 0, MakeSizeParam(50, 50));
    f->SetNatezenieSwiatlaOtoczenia(0.7f);
    f->SetMgla(true);
    EXPECT_FALSE(f->Mgla());
    EXPECT_EQ(f->klatki, 0);
    dialogi.clear();
    f->Perform(WM_KEYDOWN, VK_F1, 0);
    ASSERT_EQ(dialogi.size(), 1u);
    EXPECT_EQ(dialogi[0].Caption, "TLumora");
    f->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(f->Zmaksymalizowane);
}

INSTANTIATE_TEST_SUITE_P(
    Konstrukcja, AwarieTest,
    ::testing::Values(
        // A context needs a pixel format, so a refused format also leaves no context; making
        // the null context current succeeds, so the third message does not follow.
        Awaria{"PixelFormat", {true, false, false}, {kBladFormatu, kBladKontekstu}},
        Awaria{"Context", {false, true, false}, {kBladKontekstu}},
        Awaria{"MakeCurrent", {false, false, true}, {kBladInicjacji}},
        Awaria{"All", {true, true, true}, {kBladFormatu, kBladKontekstu}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(FormaTest, WindowKeysActWithShiftOrCtrlButNotWithAlt) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    bool zamknieta = false;
    f->OnClose = [&](TObject*, TCloseAction&) { zamknieta = true; };

    for (std::intptr_t shift : {0, static_cast<int>(ssShift), static_cast<int>(ssCtrl)}) {
        const bool przed = f->Zmaksymalizowane;
        f->Perform(WM_KEYDOWN, VK_RETURN, shift);
        EXPECT_NE(f->Zmaksymalizowane, przed);
        dialogi.clear();
        f->Perform(WM_KEYDOWN, VK_F1, shift);
        ASSERT_EQ(dialogi.size(), 1u);
        EXPECT_EQ(dialogi[0].Caption, "TLumora");
        EXPECT_EQ(dialogi[0].Flags, MB_ICONINFORMATION);
        EXPECT_EQ(dialogi[0].Owner, f->Handle());
        EXPECT_EQ(dialogi[0].Text.rfind("Lumora 1.1\n", 0), 0u);
        const std::string wersja = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const std::string glu = reinterpret_cast<const char*>(gluGetString(GLU_VERSION));
        EXPECT_NE(dialogi[0].Text.find("\n\nOpenGL, wersja " + wersja + "\nGLU, wersja " + glu),
                  std::string::npos);
    }
    // Alt turns them into system keys, which the framework leaves alone.
    const bool przed = f->Zmaksymalizowane;
    dialogi.clear();
    for (WORD klawisz : {VK_RETURN, VK_F1, VK_ESCAPE})
        f->Perform(WM_SYSKEYDOWN, klawisz, ssAlt);
    EXPECT_EQ(f->Zmaksymalizowane, przed);
    EXPECT_TRUE(dialogi.empty());
    EXPECT_FALSE(zamknieta);

    f->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(zamknieta);
}

TEST_F(FormaTest, TheMaximisedFlagFollowsOnlyThePlainSystemCommands) {
    auto* f = Utworz<TFormaZapisujaca>();
    f->Perform(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(f->Zmaksymalizowane);
    f->Perform(WM_SYSCOMMAND, SC_RESTORE | 2, 0); // a title-bar double click
    EXPECT_TRUE(f->Zmaksymalizowane);
    f->Perform(WM_KEYDOWN, VK_RETURN, 0); // so the first Enter "restores"
    EXPECT_FALSE(f->Zmaksymalizowane);
    f->Perform(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    f->Perform(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(f->Zmaksymalizowane);
}

TEST_F(FormaTest, DestroyingAFormReleasesItsContext) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    Zniszcz(f);
    EXPECT_EQ(CurrentRenderingContext(), nullptr);
}
