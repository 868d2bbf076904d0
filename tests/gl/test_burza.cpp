// A storm of random messages through the window procedure of a real form: whatever arrives,
// nothing crashes and the camera stays usable.
#include <cmath>
#include <random>

#include "GlTest.h"
#include "TestForms.h"

namespace {

class TFormaMala : public TFormaDemoTestowa {
  public:
    using TFormaDemoTestowa::TFormaDemoTestowa;
    static const TFormResource<TFormaMala>& Resource() {
        // A tiny client keeps the frames cheap, so the storm is about messages, not pixels.
        static const TFormResource<TFormaMala> zasob{UkladTestowy(16, 16), nullptr,
                                                     &TFormaMala::FormKeyDown};
        return zasob;
    }
};

const std::uint32_t kSlownik[] = {
    WM_SIZE,        WM_PAINT,         WM_CLOSE,       WM_KEYDOWN,   WM_KEYUP,
    WM_SYSKEYDOWN,  WM_SYSKEYUP,      WM_SYSCOMMAND,  WM_MOUSEMOVE, WM_LBUTTONDOWN,
    WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
    WM_MBUTTONDOWN, WM_MBUTTONUP,     WM_MOUSEWHEEL,  WM_SIZING};

} // namespace

using BurzaTest = GlTest;

TEST_F(BurzaTest, AMillionRandomMessagesLeaveTheCameraUsable) {
    auto* f = Utworz<TFormaMala>();
    ASSERT_TRUE(MaKontekst(f));
    std::mt19937_64 los(20261222);
    std::uniform_int_distribution<int> rodzaj(0, 99);
    std::uniform_int_distribution<std::uint64_t> dowolny;
    std::uniform_int_distribution<int> maly(-40000, 40000);
    const WORD klawisze[] = {'0',       '1',       '4',   'A',           'B',
                             'M',       'N',       'T',   VK_OEM_PLUS,   VK_OEM_MINUS,
                             VK_RETURN, VK_ESCAPE, VK_F1, VK_NUMPAD0 + 1};
    for (int i = 0; i < 1000000; ++i) {
        const int r = rodzaj(los);
        std::uint32_t msg;
        std::uintptr_t w;
        std::intptr_t l;
        if (r < 10) { // anything at all
            msg = static_cast<std::uint32_t>(dowolny(los));
            w = static_cast<std::uintptr_t>(dowolny(los));
            l = static_cast<std::intptr_t>(dowolny(los));
        } else if (r < 20) { // the keys that do something
            msg = r < 17 ? WM_KEYDOWN : WM_SYSKEYDOWN;
            w = klawisze[dowolny(los) % std::size(klawisze)];
            l = static_cast<std::intptr_t>(dowolny(los) % 8);
        } else if (r < 30) { // a free-rotation tick, as the timer would send one
            if (f->Timer()->Enabled())
                f->KrokSwobodnychObrotow(f->Timer());
            continue;
        } else { // the vocabulary with random parameters, mouse positions in a wide range
            msg = kSlownik[dowolny(los) % std::size(kSlownik)];
            w = r < 60 ? static_cast<std::uintptr_t>(dowolny(los) % 32)
                       : static_cast<std::uintptr_t>(dowolny(los));
            l = r < 80 ? MakePointParam(maly(los), maly(los))
                       : static_cast<std::intptr_t>(dowolny(los));
        }
        f->Perform(msg, w, l);
    }
    EXPECT_TRUE(std::isnormal(f->R));
    EXPECT_GT(f->R, 0.0f);
    for (float v : {f->Phi, f->Theta, f->dPhi, f->dTheta, f->X, f->Y, f->dX, f->dY, f->SzybkoscPhi,
                    f->SzybkoscTheta})
        EXPECT_TRUE(std::isfinite(v)) << v;
    const float a = f->NatezenieSwiatlaOtoczenia();
    EXPECT_TRUE(a >= 0 && a <= 1);
    EXPECT_EQ(f->Timer()->Interval(), 10u);
    // A running timer has something to turn, or was started by a release with a speed.
    if (!f->Timer()->Enabled())
        f->UruchomSwobodneObroty(1, 0, 0);
    f->KrokSwobodnychObrotow(f->Timer());
    EXPECT_TRUE(f->Timer()->Enabled());
    // A flat frustum from a zero height is refused by OpenGL; once that is read, a normal
    // size and frame raise no error.
    while (glGetError() != GL_NO_ERROR) {
    }
    f->Perform(WM_SIZE, 0, MakeSizeParam(16, 16));
    f->Rysuj();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
