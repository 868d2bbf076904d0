// The page's pointer, key and wheel events in, window messages out: events as the browser gives
// them, no page. Each table runs in order on one window's input state, as a user's gestures do.
#include "Translate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/InputMessages.h"

namespace {

// A message as a table writes it: the point is in the canvas's pixels.
struct Expected {
    std::uint32_t msg;
    // Only the low 16 bits of wParam are compared with this, because a wheel message carries its
    // delta in the same parameter.
    std::uintptr_t keys; // wParam's MK_* bits
    int x = 0, y = 0;
    int wheel = 0; // WM_MOUSEWHEEL's delta
};

// Checks a whole batch in order. The count is asserted first because the loop indexes both vectors
// by got's size. A failed ASSERT here returns from this helper only, so the calling test goes on
// to its next step.
void ExpectMessages(const std::vector<TMessage>& got, const std::vector<Expected>& want,
                    const std::string& name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const TMessage& m = got[i];
        EXPECT_EQ(m.Msg, want[i].msg) << name << ", message " << i;
        EXPECT_EQ(m.WParam & 0xFFFF, want[i].keys) << name << ", message " << i;
        EXPECT_EQ(PointParamX(m.LParam), want[i].x) << name << ", message " << i;
        EXPECT_EQ(PointParamY(m.LParam), want[i].y) << name << ", message " << i;
        if (m.Msg == WM_MOUSEWHEEL)
            EXPECT_EQ(WheelParamDelta(m.WParam), want[i].wheel) << name << ", message " << i;
    }
}

// The fields are positional: Shift, then Alt, then Ctrl. Reordering them in Modifiers would
// silently change what these constants hold.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, false, true};
constexpr Modifiers kAlt{false, true, false};
// Stands for a number the browser failed to give: as a coordinate it must come out as 0, as a
// wheel movement it must give no message.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PointerStep {
    const char* name;
    PointerEvent event;
    std::vector<Expected> messages;
    // Expected to be true just for the steps that send a button-down message; moves, releases and
    // unsupported buttons leave it false.
    bool pressed;
};

TEST(WebTranslate, PointerEventsAreMovesAndTheButtonsThatChanged) {
    // An event is written as move or not, the mask of buttons held, the point with its pixel
    // scale, and the modifiers. In the first row 10.7 and 20.2 at scale 2 are 21.4 and 40.4,
    // expected as 21 and 40. Messages depend on the step before: the mask goes from 1 to 3 during
    // a move, so the right press is sent in place of the move. Inserting or reordering rows
    // therefore changes what later rows should expect.
    const PointerStep steps[] = {
        {"a move over the canvas, at twice the pixels",
         {true, 0, {10.7, 20.2, 2}, kNone},
         {{WM_MOUSEMOVE, 0, 21, 40}},
         false},
        {"the left button pressed",
         {false, 1, {10, 20, 1}, kNone},
         {{WM_LBUTTONDOWN, MK_LBUTTON, 10, 20}},
         true},
        {"dragged with Shift and Ctrl held (Alt is no mouse key)",
         {true, 1, {12, 22, 1}, {true, true, true}},
         {{WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT | MK_CONTROL, 12, 22}},
         false},
        {"the right button pressed during a move: its press, no move",
         {true, 3, {13, 23, 1}, kNone},
         {{WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 13, 23}},
         true},
        {"dragged out of the canvas under capture: kept on its side",
         {true, 3, {-1e6, 1e9, 1}, kNone},
         {{WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, INT16_MIN, INT16_MAX}},
         false},
        {"both let go at once: each release, the buttons after it",
         {false, 0, {kNaN, 5, 1}, kNone},
         {{WM_LBUTTONUP, MK_RBUTTON, 0, 5}, {WM_RBUTTONUP, 0, 0, 5}},
         false},
        {"a release that changes nothing", {false, 0, {5, 5, 1}, kNone}, {}, false},
        {"the middle button, whose bit is 4",
         {false, 4, {5, 5, 1}, kNone},
         {{WM_MBUTTONDOWN, MK_MBUTTON, 5, 5}},
         true},
        {"buttons the framework has no message for",
         {false, 4 | 8 | 16, {5, 5, 1}, kNone},
         {},
         false},
    };
    // Shared by all steps, since a press or release is found by comparing the event's buttons with
    // those remembered here.
    InputState state;
    for (const PointerStep& step : steps) {
        const PointerMessages got = TranslatePointer(step.event, state);
        ExpectMessages(got.messages, step.messages, step.name);
        EXPECT_EQ(got.pressed, step.pressed) << step.name;
    }
    // The last event held 4, 8 and 16; only the middle button is remembered, as its MK_* bit, and
    // the two without messages leave no trace.
    EXPECT_EQ(state.buttons, MK_MBUTTON);
}

struct KeyStep {
    const char* name;
    KeyEvent event;
    bool boxOpen;
    std::uint32_t msg; // 0: no message
    // Letters are expected as capitals whatever the typed text: "KeyX" with the text "x" gives
    // 'X'.
    WORD key;
    std::uint8_t shift; // lParam's TShiftState bits, and the state's after the event
    bool kept;
};

TEST(WebTranslate, KeysAreMessagesWithTheirModifiersAndSomeKeptFromTheBrowser) {
    const KeyStep steps[] = {
        {"a letter with Shift",
         {true, "KeyA", "A", kShift},
         false,
         WM_KEYDOWN,
         'A',
         ssShift,
         false},
        {"F1, the help, kept from the browser's help",
         {true, "F1", "F1", kNone},
         false,
         WM_KEYDOWN,
         VK_F1,
         0,
         true},
        {"F1 while a box is open goes to the box and the browser",
         {true, "F1", "F1", kNone},
         true,
         WM_KEYDOWN,
         VK_F1,
         0,
         false},
        {"an arrow let go with Ctrl",
         {false, "ArrowLeft", "ArrowLeft", kCtrl},
         false,
         WM_KEYUP,
         VK_LEFT,
         ssCtrl,
         true},
        {"Alt makes a system key",
         {true, "KeyX", "x", kAlt},
         false,
         WM_SYSKEYDOWN,
         'X',
         ssAlt,
         false},
        {"Escape acts for a focused button",
         {true, "Escape", "Escape", kNone},
         false,
         WM_KEYDOWN,
         VK_ESCAPE,
         0,
         false},
        // No message, and the modifiers the state holds are the last key's.
        {"a key with no virtual key",
         {true, "ContextMenu", "ContextMenu", kShift},
         false,
         0,
         0,
         0,
         false},
        {"no code at all", {true, nullptr, nullptr, kNone}, false, 0, 0, 0, false},
    };
    InputState state;
    for (const KeyStep& step : steps) {
        const KeyMessages got = TranslateKey(step.event, step.boxOpen, state);
        EXPECT_EQ(got.keptFromBrowser, step.kept) << step.name;
        // Checked before the early continue, so that steps without a message also prove the state:
        // the ContextMenu step holds Shift, yet 0 from the Escape step must remain.
        EXPECT_EQ(state.shift, step.shift) << step.name;
        if (step.msg == 0) {
            EXPECT_TRUE(got.messages.empty()) << step.name;
            continue;
        }
        // Guards the messages[0] reads below; a failure here ends the whole test, as it stands in
        // the test body itself.
        ASSERT_EQ(got.messages.size(), 1u) << step.name;
        EXPECT_EQ(got.messages[0].Msg, step.msg) << step.name;
        EXPECT_EQ(got.messages[0].WParam, step.key) << step.name;
        EXPECT_EQ(got.messages[0].LParam, step.shift) << step.name;
    }
}

struct WheelStep {
    const char* name;
    WheelEvent event;
    // How many equal messages one event gives; 0 means none, and delta and keys then go unused.
    std::size_t notches;
    int delta; // each message's
    std::uintptr_t keys;
};

TEST(WebTranslate, TheWheelInEachModeIsWholeNotchesUpThePageAwayFromTheUser) {
    // One notch is 100 pixels, 3 lines or 1 page, and a negative movement gives a positive delta.
    // The two touchpad rows belong together: -60 sends nothing, then -60 - 40 = -100 completes a
    // notch. The huge movement is cut to kMaxWheelNotches messages.
    const WheelStep steps[] = {
        {"Chromium's notch up the page",
         {-100, DeltaMode::Pixel, {4, 6, 2}, kNone},
         1,
         WHEEL_DELTA,
         0},
        {"three notches down", {300, DeltaMode::Pixel, {4, 6, 2}, kNone}, 3, -WHEEL_DELTA, 0},
        {"Firefox's notch of three lines, Ctrl held",
         {3, DeltaMode::Line, {4, 6, 2}, kCtrl},
         1,
         -WHEEL_DELTA,
         MK_CONTROL},
        {"a page", {-1, DeltaMode::Page, {4, 6, 2}, kNone}, 1, WHEEL_DELTA, 0},
        {"a touchpad's part of a notch", {-60, DeltaMode::Pixel, {4, 6, 2}, kNone}, 0, 0, 0},
        {"the rest of that notch", {-40, DeltaMode::Pixel, {4, 6, 2}, kNone}, 1, WHEEL_DELTA, 0},
        {"a hostile movement",
         {-1e300, DeltaMode::Pixel, {4, 6, 2}, kNone},
         kMaxWheelNotches,
         WHEEL_DELTA,
         0},
        {"no number at all", {kNaN, DeltaMode::Pixel, {4, 6, 2}, kNone}, 0, 0, 0},
    };
    // Carries the unfinished part of a notch from one event to the next, so a fresh state per step
    // would lose the touchpad's second row.
    InputState state;
    for (const WheelStep& step : steps) {
        const std::vector<TMessage> got = TranslateWheel(step.event, state);
        // All the events share the point (4, 6) at scale 2, hence 8 and 12 in each message.
        ExpectMessages(got,
                       std::vector<Expected>(step.notches,
                                             Expected{WM_MOUSEWHEEL, step.keys, 8, 12, step.delta}),
                       step.name);
    }
}

TEST(WebTranslate, APinchIsTheWheelWithTheButtonsAndModifiersHeld) {
    InputState state;
    // Called for its effect on the state alone: a pinch event brings no buttons or modifiers, so
    // the left button and Shift expected below come from this press.
    TranslatePointer({false, 1, {0, 0, 1}, kShift}, state);
    // Spread apart the camera comes closer, as a wheel turned towards the user.
    ExpectMessages(TranslatePinch({2.5, {30, 40, 1}}, state),
                   {{WM_MOUSEWHEEL, MK_LBUTTON | MK_SHIFT, 30, 40, -WHEEL_DELTA},
                    {WM_MOUSEWHEEL, MK_LBUTTON | MK_SHIFT, 30, 40, -WHEEL_DELTA}},
                   "spread by two and a half notches");
    // The spread of 2.5 sent two notches and left 0.5; 0.5 - 1.5 = -1, one whole notch the other
    // way.
    ExpectMessages(TranslatePinch({-1.5, {30, 40, 1}}, state),
                   {{WM_MOUSEWHEEL, MK_LBUTTON | MK_SHIFT, 30, 40, WHEEL_DELTA}},
                   "pinched back, with the half notch the spread left");
}

} // namespace
