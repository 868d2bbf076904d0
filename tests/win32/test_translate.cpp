// The Windows backend's message translation: native messages in, the framework's out.
#include <gtest/gtest.h>

#include "Input.h"

namespace {

// Checks TranslateNative from two tables. The first gives one native message and the held
// modifiers per row, and compares the framework message that comes out, if one is due, and whether
// the system's own handling is wanted too. The second feeds runs of wheel deltas through one
// NativeInputState, since part of a notch has to survive from one call to the next.
constexpr std::uint32_t kNativeEraseBackground = 0x0014;
constexpr std::uint32_t kNativeActivate = 0x0006;
// Function keys have consecutive virtual-key codes, so F4 is three past F1.
constexpr WORD kF4 = VK_F1 + 3;
constexpr WORD kF10 = VK_F1 + 9;
// A native key message's lParam: repeat count 1, a scan code, bit 29 when Alt is held.
constexpr std::intptr_t kNativeKeyParam = 0x001E0001;

struct Przypadek {
    const char* opis;
    std::uint32_t msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::uint8_t modyfikatory;
    std::uint32_t oczekiwanyMsg; // 0: no message for the form
    std::uintptr_t oczekiwanyWParam;
    std::intptr_t oczekiwanyLParam;
    // Expected byDefault. It is independent of oczekiwanyMsg: SC_MAXIMIZE both reaches the form
    // and goes on to the system.
    bool domyslnie;
};

// The key rows fix the rule that held modifiers, not the native message, pick the kind: F10
// arrives as WM_SYSKEYDOWN without ssAlt and leaves as WM_KEYDOWN, while F1 with ssAlt goes the
// other way. Paint's 7 and 9 must come out as zeros.
const Przypadek kPrzypadki[] = {
    {"key: modifiers replace the native lParam", WM_KEYDOWN, 'A', kNativeKeyParam, ssShift | ssCtrl,
     WM_KEYDOWN, 'A', ssShift | ssCtrl, false},
    {"key up", WM_KEYUP, VK_RETURN, kNativeKeyParam, 0, WM_KEYUP, VK_RETURN, 0, false},
    {"Alt with a key is a system key", WM_SYSKEYDOWN, 'N', kNativeKeyParam | (1 << 29), ssAlt,
     WM_SYSKEYDOWN, 'N', ssAlt, false},
    {"F10 alone is a plain key, without the menu loop", WM_SYSKEYDOWN, kF10, kNativeKeyParam, 0,
     WM_KEYDOWN, kF10, 0, false},
    {"a key sent without Alt while Alt is held", WM_KEYDOWN, VK_F1, kNativeKeyParam, ssAlt,
     WM_SYSKEYDOWN, VK_F1, ssAlt, false},
    {"Alt+F4 still closes through the system", WM_SYSKEYDOWN, kF4, kNativeKeyParam, ssAlt,
     WM_SYSKEYDOWN, kF4, ssAlt, true},
    {"only the low 16 bits are a key code", WM_KEYDOWN, 0xABCD0000u | 'Q', 0, 0, WM_KEYDOWN, 'Q', 0,
     false},
    {"mouse move unchanged, negative under capture", WM_MOUSEMOVE, MK_LBUTTON,
     MakePointParam(-5, 70), 0, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(-5, 70), false},
    {"button down", WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MakePointParam(3, 4), ssShift,
     WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MakePointParam(3, 4), false},
    {"size", WM_SIZE, 2, MakeSizeParam(1280, 1000), 0, WM_SIZE, 2, MakeSizeParam(1280, 1000),
     false},
    {"paint", WM_PAINT, 7, 9, 0, WM_PAINT, 0, 0, false},
    {"close is the form's, never a destroy", WM_CLOSE, 0, 0, 0, WM_CLOSE, 0, 0, false},
    {"maximise: the form hears, the system does it", WM_SYSCOMMAND, SC_MAXIMIZE, 0, 0,
     WM_SYSCOMMAND, SC_MAXIMIZE, 0, true},
    {"title-bar double click keeps its low bits", WM_SYSCOMMAND, SC_RESTORE | 2, 0, 0,
     WM_SYSCOMMAND, SC_RESTORE | 2, 0, true},
    {"sizing", WM_SIZING, 8, 1234, 0, WM_SIZING, 8, 1234, true},
    {"others go to the system alone", kNativeActivate, 1, 0, 0, 0, 0, 0, true},
    {"erasing too", kNativeEraseBackground, 0, 0, 0, 0, 0, 0, true},
};

TEST(TranslateNativeTest, MessagesAsTheFormGetsThem) {
    for (const Przypadek& p : kPrzypadki) {
        SCOPED_TRACE(p.opis);
        // A fresh state for each row, so that no row depends on those before it.
        NativeInputState stan;
        const NativeTranslation t =
            TranslateNative(p.msg, p.wParam, p.lParam, p.modyfikatory, stan);
        EXPECT_EQ(t.byDefault, p.domyslnie);
        if (p.oczekiwanyMsg == 0) {
            EXPECT_TRUE(t.messages.empty());
            continue;
        }
        // Fatal, unlike the EXPECTs, because messages[0] is read next.
        ASSERT_EQ(t.messages.size(), 1u);
        EXPECT_EQ(t.messages[0].Msg, p.oczekiwanyMsg);
        EXPECT_EQ(t.messages[0].WParam, p.oczekiwanyWParam);
        EXPECT_EQ(t.messages[0].LParam, p.oczekiwanyLParam);
    }
}

// Deltas in, the notches sent out, one message each with the button state kept.
TEST(TranslateNativeTest, WheelComesOneNotchAMessage) {
    struct Kolek {
        std::vector<int> delty;
        int wiadomosci;
        int delta;
    };
    // Deltas, message count, delta of each message: 40 + 40 + 40 completes one notch of 120, 40 +
    // 40 none. A delta of 32767 holds 273 whole notches, yet 100 messages are expected, a ceiling
    // for one call.
    const Kolek kolka[] = {
        {{120}, 1, 120},        {{-240}, 2, -120},          {{40, 40}, 0, 0},
        {{40, 40, 40}, 1, 120}, {{60, -60, -120}, 1, -120}, {{32767}, 100, 120},
        {{-32768}, 100, -120},
    };
    for (const Kolek& k : kolka) {
        NativeInputState stan;
        NativeTranslation t;
        // Each call overwrites t, so only the last delta's messages are checked; what earlier
        // deltas left over is carried in stan.
        for (int d : k.delty)
            t = TranslateNative(WM_MOUSEWHEEL, MakeWheelParam(d, MK_LBUTTON),
                                MakePointParam(500, 400), 0, stan);
        SCOPED_TRACE(::testing::PrintToString(k.delty));
        EXPECT_FALSE(t.byDefault);
        ASSERT_EQ(static_cast<int>(t.messages.size()), k.wiadomosci);
        for (const TMessage& m : t.messages) {
            EXPECT_EQ(m.Msg, WM_MOUSEWHEEL);
            EXPECT_EQ(WheelParamDelta(m.WParam), k.delta);
            EXPECT_EQ(m.WParam & 0xFFFF, MK_LBUTTON);
        }
    }
}

} // namespace
