// The key and wheel messages both backends' translators send, from a virtual key and the
// modifiers held, and from the wheel's movement.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/InputMessages.h"

namespace {

// Checks two message builders against tables of cases. Each key case makes one call and compares
// the whole message. Each wheel case feeds its movements in order through one remainder, which
// TakeWheelNotches updates by reference, then checks the last result: a single message plus the
// number of times it applies.
struct KeyCase {
    const char* name;
    bool down;
    std::uint8_t shift;
    std::uint32_t msg;
    std::intptr_t lParam;
};

TEST(InputMessages, KeyMessageIsASystemKeyByAltAlone) {
    const KeyCase cases[] = {
        {"plain down", true, 0, WM_KEYDOWN, 0},
        {"plain up", false, 0, WM_KEYUP, 0},
        {"Shift and Ctrl stay plain keys", true, ssShift | ssCtrl, WM_KEYDOWN, ssShift | ssCtrl},
        {"Alt down", true, ssAlt, WM_SYSKEYDOWN, ssAlt},
        {"Alt up", false, ssAlt, WM_SYSKEYUP, ssAlt},
        {"Alt with Shift and Ctrl", true, ssAlt | ssShift | ssCtrl, WM_SYSKEYDOWN,
         ssAlt | ssShift | ssCtrl},
        {"bits beyond the shift state are not carried", false, 0xF8 | ssCtrl, WM_KEYUP, ssCtrl},
    };
    for (const KeyCase& c : cases) {
        const TMessage m = KeyMessage(c.down, VK_F1, c.shift);
        EXPECT_EQ(m.Msg, c.msg) << c.name;
        EXPECT_EQ(m.WParam, VK_F1) << c.name;
        EXPECT_EQ(m.LParam, c.lParam) << c.name;
    }
}

struct WheelCase {
    const char* name;
    std::vector<double> deltas; // one movement after another; the last one's messages count
    std::size_t count;
    // The sign gives the direction; the size stays one notch, 120, however far the wheel moved,
    // and count carries the rest.
    int delta;        // of each message
    double remainder; // after the last movement
};

TEST(InputMessages, WheelMovementInWholeNotches) {
    // The largest a backend reports: a float's largest number of notches.
    constexpr double kHuge = std::numeric_limits<float>::max() * 120.0;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // The cap limits the count, not the remainder: 32767 is 273 * 120 + 7, so 7 is left. A
    // movement that is not finite also clears what was waiting, so 60, NaN, 60 ends with 60 and
    // not a full notch.
    const WheelCase cases[] = {
        {"one notch", {120}, 1, 120, 0},
        {"two notches towards the user", {-240}, 2, -120, 0},
        {"less than a notch waits", {40}, 0, 0, 40},
        {"parts add up to a notch", {40, 40, 40}, 1, 120, 0},
        {"fine wheel: 120 parts of one", std::vector<double>(120, 1.0), 1, 120, 0},
        {"a whole notch and a part", {150}, 1, 120, 30},
        {"back and forth cancel", {60, -60, -120}, 1, -120, 0},
        {"a touchpad's fractions of a notch", {0.25 * 120, 0.8 * 120}, 1, 120, 0.05 * 120},
        {"capped", {32767}, kMaxWheelNotches, 120, 7},
        {"capped towards the user", {-kHuge}, kMaxWheelNotches, -120, 0},
        {"not a number gives nothing", {60, kNaN}, 0, 0, 0},
        {"infinity gives nothing", {60, kInfinity}, 0, 0, 0},
        {"and leaves nothing behind", {60, kNaN, 60}, 0, 0, 60},
    };
    for (const WheelCase& c : cases) {
        // Starts at zero for each case and lives across its movements: 40, 40, 40 leaves 40, then
        // 80, then completes a notch and leaves 0.
        double remainder = 0.0;
        WheelNotches out;
        for (double d : c.deltas)
            out = TakeWheelNotches(remainder, d, MK_LBUTTON | MK_SHIFT, MakePointParam(-5, 70));
        EXPECT_EQ(out.count, c.count) << c.name;
        // Compared with a tolerance because fractions such as 0.8 * 120 are not exact in binary.
        EXPECT_NEAR(remainder, c.remainder, 1e-9) << c.name;
        // With no notch there is no message to send, so its fields are not checked.
        if (out.count == 0)
            continue;
        EXPECT_EQ(out.message.Msg, WM_MOUSEWHEEL) << c.name;
        EXPECT_EQ(WheelParamDelta(out.message.WParam), c.delta) << c.name;
        // The low word holds the buttons and keys, apart from the delta read above.
        EXPECT_EQ(out.message.WParam & 0xFFFF, MK_LBUTTON | MK_SHIFT) << c.name;
        EXPECT_EQ(out.message.LParam, MakePointParam(-5, 70)) << c.name;
    }
}

} // namespace
