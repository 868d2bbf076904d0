// The demo keys: lights, ambient steps, antialiasing, blending, fog, room and texturing.
#include "GlTest.h"
#include "TestForms.h"

namespace {

class KlawiszeTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        f = Utworz<TFormaDemoTestowa>();
        gotowa = MaKontekst(f);
    }
    // A key as the window system sends it: the form's key event first, then the framework.
    void Nacisnij(WORD klawisz, std::uint8_t shift = 0) {
        f->Perform(shift & ssAlt ? WM_SYSKEYDOWN : WM_KEYDOWN, klawisz, shift);
    }
    TFormaDemoTestowa* f = nullptr;
    bool gotowa = false;
};

} // namespace

TEST_F(KlawiszeTest, TheDemoLightsAreSetDuringConstruction) {
    ASSERT_TRUE(gotowa);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT4));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    float v[4];
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, v);
    EXPECT_FLOAT_EQ(v[0], 0.5f);
    glGetLightfv(GL_LIGHT4, GL_SPECULAR, v);
    EXPECT_FLOAT_EQ(v[2], 1.0f);
    glGetLightfv(GL_LIGHT4, GL_DIFFUSE, v);
    EXPECT_FLOAT_EQ(v[1], 0.3f);
    glGetLightfv(GL_LIGHT4, GL_SPOT_CUTOFF, v);
    EXPECT_FLOAT_EQ(v[0], 60.0f);
    glGetLightfv(GL_LIGHT4, GL_POSITION, v); // set under the identity model-view
    EXPECT_FLOAT_EQ(v[1], -10.0f);
    EXPECT_FLOAT_EQ(v[2], 10.0f);
    EXPECT_FLOAT_EQ(v[3], 1.0f);
}

TEST_F(KlawiszeTest, DigitRowTogglesLightsAndOtherKeysDoNot) {
    ASSERT_TRUE(gotowa);
    Nacisnij('1');
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    Nacisnij('0'); // light 0 shines with the defaults
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    Nacisnij('7');
    EXPECT_TRUE(glIsEnabled(GL_LIGHT7));
    Nacisnij('7');
    EXPECT_FALSE(glIsEnabled(GL_LIGHT7));
    // Keypad digits, '8', and a digit with a modifier toggle nothing, but every key redraws.
    const int przed = f->klatki;
    Nacisnij(VK_NUMPAD0 + 2);
    Nacisnij('8');
    Nacisnij('2', ssShift);
    Nacisnij('2', ssCtrl);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
    EXPECT_EQ(f->klatki, przed + 4);
}

TEST_F(KlawiszeTest, ThePlusKeyRelightsAndTheKeypadSignsDoNothing) {
    ASSERT_TRUE(gotowa);
    f->SetNatezenieSwiatlaOtoczenia(0.5f);
    Nacisnij('1');
    ASSERT_FALSE(glIsEnabled(GL_LIGHT1));
    Nacisnij(VK_OEM_PLUS);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FLOAT_EQ(f->NatezenieSwiatlaOtoczenia(), 0.51f);
    Nacisnij(VK_OEM_PLUS, ssShift); // typing '+' on that key
    Nacisnij(VK_ADD);
    Nacisnij(VK_SUBTRACT);
    EXPECT_FLOAT_EQ(f->NatezenieSwiatlaOtoczenia(), 0.51f);
    Nacisnij(VK_OEM_MINUS);
    Nacisnij(VK_OEM_MINUS);
    EXPECT_FLOAT_EQ(f->NatezenieSwiatlaOtoczenia(), 0.49f);
}

TEST_F(KlawiszeTest, AmbientStepsStopAtTheLimits) {
    ASSERT_TRUE(gotowa);
    f->SetNatezenieSwiatlaOtoczenia(1.0f);
    Nacisnij(VK_OEM_PLUS);
    EXPECT_EQ(f->NatezenieSwiatlaOtoczenia(), 1.0f);
    f->SetNatezenieSwiatlaOtoczenia(0.0f);
    Nacisnij(VK_OEM_MINUS);
    EXPECT_EQ(f->NatezenieSwiatlaOtoczenia(), 0.0f);
    // Held down, the key repeats until the limit.
    f->SetNatezenieSwiatlaOtoczenia(0.95f);
    for (int i = 0; i < 10; ++i)
        Nacisnij(VK_OEM_PLUS);
    EXPECT_EQ(f->NatezenieSwiatlaOtoczenia(), 1.0f);
}

TEST_F(KlawiszeTest, FeatureKeysToggleTheirFeature) {
    ASSERT_TRUE(gotowa);
    Nacisnij('A');
    EXPECT_TRUE(glIsEnabled(GL_POINT_SMOOTH));
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_SMOOTH));
    Nacisnij('A');
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_SMOOTH));

    Nacisnij('M');
    EXPECT_TRUE(f->Mgla());
    Nacisnij('M');
    EXPECT_FALSE(f->Mgla());

    Nacisnij('N');
    EXPECT_TRUE(f->NieruchomyPokoj());
    Nacisnij('T');
    EXPECT_FALSE(f->Teksturowanie());
    Nacisnij('N', ssShift);
    EXPECT_TRUE(f->NieruchomyPokoj());
    Nacisnij('N', ssAlt); // a system key: the form still sees it, with Alt in the set
    EXPECT_TRUE(f->NieruchomyPokoj());
}

TEST_F(KlawiszeTest, BlendingSwitchedOffComesBackWithTheNextResize) {
    ASSERT_TRUE(gotowa);
    Nacisnij('B');
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    Nacisnij('B');
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    Nacisnij('B');
    f->Perform(WM_SIZE, 0, MakeSizeParam(f->ClientWidth(), f->ClientHeight()));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The digit toggles of other lights persist through it.
    Nacisnij('3');
    f->Perform(WM_SIZE, 0, MakeSizeParam(f->ClientWidth(), f->ClientHeight()));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
}

TEST_F(KlawiszeTest, TheRoomKeyShowsTheBlueRoom) {
    ASSERT_TRUE(gotowa);
    const int x = f->ClientWidth() * 35 / 100, y = f->ClientHeight() * 65 / 100;
    EXPECT_EQ(Odczytaj(x, y).b, 0);
    Nacisnij('N');
    const Piksel sciana = Odczytaj(x, y);
    EXPECT_GT(sciana.b, 40);
    EXPECT_EQ(sciana.r, 0);
    Nacisnij('N');
    EXPECT_EQ(Odczytaj(x, y).b, 0);
}

namespace {

// A demo form whose resource names no key handler, as a newcomer writes it; its own handler
// adds a key and leaves the rest to the demo's.
class TFormaBezZdarzen : public TFormaDemo {
  public:
    using TFormaDemo::TFormaDemo;
    static const TFormResource<TFormaBezZdarzen>& Resource() {
        static const TFormResource<TFormaBezZdarzen> zasob{UkladTestowy()};
        return zasob;
    }
    void RysujScene() override {}
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) override {
        klawisze.push_back(Key);
        TFormaDemo::FormKeyDown(Sender, Key, Shift);
    }
    std::vector<WORD> klawisze;
};

} // namespace

// The demo keys work for a form whose resource names no handler, once per press, through the
// derived form's own handler.
TEST_F(KlawiszeTest, DemoKeysNeedNoWiringAndActOncePerPress) {
    ASSERT_TRUE(gotowa);
    Zniszcz(f);
    auto* bez = Utworz<TFormaBezZdarzen>();
    ASSERT_TRUE(MaKontekst(bez));
    bez->Perform(WM_KEYDOWN, 'N', 0);
    bez->Perform(WM_KEYDOWN, '1', 0);
    EXPECT_TRUE(bez->NieruchomyPokoj());
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(bez->klawisze, (std::vector<WORD>{'N', '1'}));
}
