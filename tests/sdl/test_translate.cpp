// SDL events in, window messages out: hand-made events, no window; and the loop delivering
// them to the forms of two registered windows.
#include "Input.h"

#include <gtest/gtest.h>

#include <limits>

#include "State.h"
#include "platform/Backend.h"
#include "platform/Forms.h"

namespace {

// The hand-made events below carry this window id. Only checks that it comes back on the message,
// and ScaleOfTheWindow answers with a real scale for this id alone, so a translation that loses or
// mixes up the id shows up in either place.
constexpr Uint32 kWindow = 7;

// Builds a key press or release. SDL_Event is a union whose members all begin with the type, so
// setting e.type already tags the key event. The scancode is the key's place on the keyboard and
// sym what the layout makes of it; they are passed apart so that a test can make them disagree.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                   Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.windowID = kWindow;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// The clicks argument is SDL's click count, 2 for the second press of a double click. The event
// names the one button that changed and says nothing of others still held, which is why the
// translator has to remember them.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x = 0, int y = 0, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.windowID = kWindow;
    e.button.button = button;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Here buttons is SDL's mask of what is held during the move (SDL_BUTTON_LMASK and so on), not a
// single button number as in ButtonEvent.
SDL_Event MotionEvent(Uint32 buttons, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = kWindow;
    e.motion.state = buttons;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The amount is given in notches and may be a fraction, as a smooth wheel or touchpad reports it.
// The position goes into mouseX and mouseY, because x and y of a wheel event are scroll amounts.
SDL_Event WheelEvent(float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, int x = 0,
                     int y = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = kWindow;
    e.wheel.preciseY = preciseY;
    e.wheel.y = static_cast<Sint32>(preciseY);
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

// What data1 and data2 mean depends on the event: for a size change they are the new width and
// height in SDL's window units, not yet in pixels.
SDL_Event WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = kWindow;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

float Unscaled(std::uint32_t) {
    return 1.0f;
}

// The translator as the loop calls it: the input state it carries, the modifiers held at the
// event and the windows' pixel scales (unknown windows get NaN, which shows as position 0).
struct Translator {
    // Translate updates this in place, so calling the same Translator again continues from the
    // buttons and the wheel remainder that the last event left.
    InputState state;
    Uint16 modifiers = KMOD_NONE;
    PixelScaleLookup scaleOf = Unscaled;
    std::vector<TranslatedMessage> operator()(const SDL_Event& event) {
        return Translate(event, state, modifiers, scaleOf);
    }
};

// The single message of an event; fails the test when there is not exactly one.
TMessage Only(const SDL_Event& event, Translator translate = {}) {
    // The translator came in by value, so whatever this event does to the input state is lost on
    // return. A test that needs the state to move on must call its own Translator directly.
    const std::vector<TranslatedMessage> out = translate(event);
    EXPECT_EQ(out.size(), 1u);
    // EXPECT_EQ records the failure but carries on, and the ASSERT macros cannot be used in a
    // function that returns a value. Without this exit, out[0] would be read from an empty vector.
    if (out.size() != 1)
        return {};
    EXPECT_EQ(out[0].windowID, kWindow);
    return out[0].message;
}

// One key with the virtual key it must give; vk 0 stands for a key that has none.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    WORD vk;
};

// The rows pin down which of scancode and sym wins. A Latin letter follows the layout: position Y
// typing z gives 'Z'. A letter outside Latin falls back on its position, so 0x0430 on position F
// gives 'F'. The digit row goes by position, whatever it types: position 1 typing '&' is still
// '1'. Keypad digits count up from VK_NUMPAD0, and the F keys from VK_F1.
TEST(Translate, VirtualKeysFromAnExplicitTable) {
    const KeyCase cases[] = {
        {"letter", SDL_SCANCODE_A, SDLK_a, 'A'},
        {"capital letter", SDL_SCANCODE_A, 'A', 'A'},
        {"QWERTZ letter follows the layout", SDL_SCANCODE_Y, SDLK_z, 'Z'},
        {"AZERTY letter on an OEM position", SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
        {"Cyrillic letter keeps its position", SDL_SCANCODE_F, 0x0430, 'F'},
        {"digit row", SDL_SCANCODE_5, SDLK_5, '5'},
        {"AZERTY digit row types '&'", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
        {"AZERTY digit row types 'a grave'", SDL_SCANCODE_0, 0xE0, '0'},
        {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, VK_NUMPAD0},
        {"keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, 0x67},
        {"keypad 9", SDL_SCANCODE_KP_9, SDLK_KP_9, 0x69},
        {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, VK_ADD},
        {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, VK_SUBTRACT},
        {"keypad *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, VK_MULTIPLY},
        {"keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, VK_DIVIDE},
        {"keypad .", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, VK_DECIMAL},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VK_RETURN},
        {"= and +", SDL_SCANCODE_EQUALS, SDLK_EQUALS, VK_OEM_PLUS},
        {"- is not Insert", SDL_SCANCODE_MINUS, SDLK_MINUS, VK_OEM_MINUS},
        {"/", SDL_SCANCODE_SLASH, SDLK_SLASH, VK_OEM_2},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, VK_F1},
        {"F12", SDL_SCANCODE_F12, SDLK_F12, 0x7B},
        {"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
        {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE},
        {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, VK_SPACE},
        {"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, VK_PRIOR},
        {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, VK_INSERT},
        {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT},
        {"right Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, VK_SHIFT},
        {"left Ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, VK_CONTROL},
        {"AltGr", SDL_SCANCODE_RALT, SDLK_RALT, VK_MENU},
        {"unnamed key", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0},
        {"unknown key", SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0},
    };
    for (const KeyCase& c : cases) {
        // The modifiers stay zero, so the result comes from the scancode and sym alone.
        SDL_Keysym key{};
        key.scancode = c.scancode;
        key.sym = c.sym;
        EXPECT_EQ(VirtualKeyOf(key), c.vk) << c.name;
    }
}

struct KeyMessageCase {
    const char* name;
    Uint32 type;
    Uint16 mod;
    Uint8 repeat;
    std::uint32_t msg;
    std::uint8_t shift;
};

// LParam holds the ss flags here, not the repeat count and scan code that Windows packs into it.
// Left and right modifiers set the same flag, Alt also turns the message into its WM_SYSKEY form,
// and Num Lock and Caps Lock must leave the flags at 0.
TEST(Translate, KeyMessagesCarryTheShiftState) {
    const KeyMessageCase cases[] = {
        {"plain down", SDL_KEYDOWN, KMOD_NONE, 0, WM_KEYDOWN, 0},
        {"plain up", SDL_KEYUP, KMOD_NONE, 0, WM_KEYUP, 0},
        {"repeat is another down", SDL_KEYDOWN, KMOD_NONE, 1, WM_KEYDOWN, 0},
        {"Shift", SDL_KEYDOWN, KMOD_LSHIFT, 0, WM_KEYDOWN, ssShift},
        {"Ctrl and Shift", SDL_KEYDOWN, KMOD_RCTRL | KMOD_RSHIFT, 0, WM_KEYDOWN, ssCtrl | ssShift},
        {"Alt down", SDL_KEYDOWN, KMOD_LALT, 0, WM_SYSKEYDOWN, ssAlt},
        {"Alt up", SDL_KEYUP, KMOD_RALT, 0, WM_SYSKEYUP, ssAlt},
        {"lock keys are no shift state", SDL_KEYDOWN, KMOD_NUM | KMOD_CAPS, 0, WM_KEYDOWN, 0},
    };
    for (const KeyMessageCase& c : cases) {
        const TMessage m = Only(KeyEvent(c.type, SDL_SCANCODE_E, SDLK_e, c.mod, c.repeat));
        EXPECT_EQ(m.Msg, c.msg) << c.name;
        EXPECT_EQ(m.WParam, 'E') << c.name;
        EXPECT_EQ(m.LParam, c.shift) << c.name;
    }
}

// The unknown key gets virtual key 0 in the table above; such a press must be dropped rather than
// sent on with WParam 0.
TEST(Translate, KeyWithoutVirtualKeyHasNoMessage) {
    EXPECT_TRUE(Translator{}(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN)).empty());
}

struct ButtonCase {
    const char* name;
    Uint32 type;
    Uint8 button;
    Uint8 clicks;
    // Uses the MK_ flags, as the messages do, and not SDL's button masks.
    std::uintptr_t held; // InputState::buttons before the event
    Uint16 mod;
    std::uint32_t msg;
    std::uintptr_t keys;
};

// The expected keys include a button just pressed and leave out one just released: with left and
// middle held, middle up reports MK_LBUTTON alone. Pressing a held button or releasing one that is
// not held still gives its message and must not upset the flags. A second click stays an ordinary
// down, with no double-click message.
TEST(Translate, ButtonMessagesReportTheStateAfterTheEvent) {
    const ButtonCase cases[] = {
        {"left down", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 0, 0, WM_LBUTTONDOWN, MK_LBUTTON},
        {"left down already held", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, MK_LBUTTON, 0,
         WM_LBUTTONDOWN, MK_LBUTTON},
        {"double click is a down", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 0, 0, WM_LBUTTONDOWN,
         MK_LBUTTON},
        {"left up", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, MK_LBUTTON, 0, WM_LBUTTONUP, 0},
        {"left up not held", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 0, 0, WM_LBUTTONUP, 0},
        {"right down with left held", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, MK_LBUTTON, 0,
         WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {"right double click", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 0, 0, WM_RBUTTONDOWN,
         MK_RBUTTON},
        {"right up with Ctrl", SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, MK_RBUTTON, KMOD_LCTRL,
         WM_RBUTTONUP, MK_CONTROL},
        {"middle down with Shift", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 0, KMOD_RSHIFT,
         WM_MBUTTONDOWN, MK_MBUTTON | MK_SHIFT},
        {"middle up, left still held", SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1,
         MK_LBUTTON | MK_MBUTTON, 0, WM_MBUTTONUP, MK_LBUTTON},
    };
    for (const ButtonCase& c : cases) {
        // A new translator for each row, so that buttons held in one case do not leak into the
        // next.
        Translator translate;
        translate.state.buttons = c.held;
        translate.modifiers = c.mod;
        const TMessage m = Only(ButtonEvent(c.type, c.button, 0, 0, c.clicks), translate);
        EXPECT_EQ(m.Msg, c.msg) << c.name;
        EXPECT_EQ(m.WParam, c.keys) << c.name;
    }
}

// The events go to the translator itself, not through Only, because the state afterwards is
// checked too: a button without an MK_ flag here must not turn up as held in later messages.
// Number 0 is no SDL button at all.
TEST(Translate, SideButtonsHaveNoMessageAndAreNotHeld) {
    Translator translate;
    EXPECT_TRUE(translate(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1)).empty());
    EXPECT_TRUE(translate(ButtonEvent(SDL_MOUSEBUTTONUP, 0)).empty());
    EXPECT_EQ(translate.state.buttons, 0u);
}

// Button events do not carry the other buttons, nor mouse events the modifiers: the state the
// translator keeps fills them in for the wheel and the next button.
TEST(Translate, ButtonsAndModifiersCarryOverToLaterEvents) {
    Translator translate;
    // Called directly so that the press stays in the translator's state; the Only calls that
    // follow work on copies of it.
    translate(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    translate.modifiers = KMOD_LCTRL;
    // The upper half of a wheel message's WParam is the delta, so the mask keeps just the key
    // flags for the comparison.
    EXPECT_EQ(Only(WheelEvent(1.0f), translate).WParam & 0xFFFF, MK_LBUTTON | MK_CONTROL);
    // The right press is made on a copy, so translate itself still holds only the left button
    // afterwards.
    EXPECT_EQ(Only(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), translate).WParam,
              MK_LBUTTON | MK_RBUTTON | MK_CONTROL);
    // A move reports the buttons really held, and the state follows it.
    translate.modifiers = KMOD_NONE;
    EXPECT_EQ(Only(MotionEvent(SDL_BUTTON_RMASK, 1, 1), translate).WParam, MK_RBUTTON);
    // The same move again, this time on the translator itself. Its state goes from left held to
    // right held, because the mask in a move replaces the remembered buttons instead of adding to
    // them.
    translate(MotionEvent(SDL_BUTTON_RMASK, 1, 1));
    EXPECT_EQ(translate.state.buttons, MK_RBUTTON);
    translate(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    EXPECT_EQ(Only(WheelEvent(1.0f), translate).WParam & 0xFFFF, 0u);
}

// SDL's masks and the MK_ flags number the buttons differently (the middle button is bit 2 in
// SDL's mask, MK_MBUTTON is 0x10), so the mask must be mapped flag by flag. Alt has no MK_ flag:
// Shift with Alt reports MK_SHIFT alone.
TEST(Translate, MotionCarriesItsButtonsAndTheModifiers) {
    Translator translate;
    EXPECT_EQ(Only(MotionEvent(SDL_BUTTON_LMASK, 3, 4), translate).WParam, MK_LBUTTON);
    EXPECT_EQ(Only(MotionEvent(0, 3, 4), translate).WParam, 0u);
    translate.modifiers = KMOD_LSHIFT | KMOD_LALT;
    EXPECT_EQ(Only(MotionEvent(SDL_BUTTON_LMASK, 3, 4), translate).WParam, MK_LBUTTON | MK_SHIFT);
    translate.modifiers = KMOD_RCTRL;
    EXPECT_EQ(Only(MotionEvent(SDL_BUTTON_RMASK | SDL_BUTTON_MMASK, 3, 4), translate).WParam,
              MK_RBUTTON | MK_MBUTTON | MK_CONTROL);

    const TMessage m = Only(MotionEvent(0, 3, 4), translate);
    EXPECT_EQ(m.Msg, WM_MOUSEMOVE);
    EXPECT_EQ(m.LParam, MakePointParam(3, 4));
}

// The scale of the test's window alone: any other window id shows as position 0.
template <int Tenths> float ScaleOfTheWindow(std::uint32_t windowID) {
    // The scale is a template argument in tenths because the lookup is passed as a plain function
    // with nowhere to keep a value: 15 gives 1.5.
    return windowID == kWindow ? Tenths / 10.0f : std::numeric_limits<float>::quiet_NaN();
}

struct PointCase {
    int x, y;
    PixelScaleLookup scaleOf;
    int px, py;
};

// Rounding goes down, not towards zero: at scale 1.5, 3 becomes 4.5 and then 4, while -3 becomes
// -4.5 and then -5. Each coordinate has 16 signed bits in LParam, so large values must be clamped;
// cut to 16 bits, 100000 would read back as -31072, on the opposite side of the window.
TEST(Translate, PositionsInPixelsOfTheEventsWindowRoundedDownAndSigned) {
    const PointCase cases[] = {
        {10, 20, ScaleOfTheWindow<10>, 10, 20},
        {-1, -2, ScaleOfTheWindow<10>, -1, -2}, // left of and above the window, under capture
        {5, 7, ScaleOfTheWindow<20>, 10, 14},
        {3, -3, ScaleOfTheWindow<15>, 4, -5},
        {100000, -100000, ScaleOfTheWindow<10>, 32767, -32768}, // kept on their side
    };
    for (const PointCase& c : cases) {
        Translator translate;
        translate.scaleOf = c.scaleOf;
        // The same point goes through a move, a button and a wheel event, which must agree on the
        // position although SDL keeps it in different fields.
        for (const SDL_Event& e :
             {MotionEvent(0, c.x, c.y), ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y),
              WheelEvent(1.0f, SDL_MOUSEWHEEL_NORMAL, c.x, c.y)}) {
            const TMessage m = Only(e, translate);
            EXPECT_EQ(PointParamX(m.LParam), c.px) << c.x << "," << c.y;
            EXPECT_EQ(PointParamY(m.LParam), c.py) << c.x << "," << c.y;
        }
    }
}

// The deltas of the messages one wheel event gives.
std::vector<int> WheelDeltas(const SDL_Event& event, Translator& translate) {
    // The translator is taken by reference, unlike in Only, so the wheel remainder carries from
    // one call to the next.
    std::vector<int> deltas;
    for (const TranslatedMessage& t : translate(event)) {
        EXPECT_EQ(t.message.Msg, WM_MOUSEWHEEL);
        deltas.push_back(WheelParamDelta(t.message.WParam));
    }
    return deltas;
}

// Three notches in one event become three messages of -120, not one of -360. A flipped direction
// turns the sign round, and an event of 0 gives nothing. Whole notches leave no remainder, so the
// checks can share one translator.
TEST(Translate, WheelGivesOneMessagePerNotch) {
    Translator state;
    EXPECT_EQ(WheelDeltas(WheelEvent(1.0f), state), std::vector<int>{120});
    EXPECT_EQ(WheelDeltas(WheelEvent(-3.0f), state), std::vector<int>(3, -120));
    EXPECT_EQ(WheelDeltas(WheelEvent(1.0f, SDL_MOUSEWHEEL_FLIPPED), state), std::vector<int>{-120});
    EXPECT_TRUE(WheelDeltas(WheelEvent(0.0f), state).empty());
}

TEST(Translate, WheelFractionsAddUpToWholeNotches) {
    Translator state;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(WheelDeltas(WheelEvent(0.25f), state).empty()) << "event " << i + 1;
    EXPECT_EQ(WheelDeltas(WheelEvent(0.25f), state), std::vector<int>{120});
    // Quarters are exact in binary floating point, so the sum is exactly 1 and the remainder can
    // be compared with 0 exactly.
    EXPECT_EQ(state.state.wheelRemainder, 0.0f);

    // -1.5 gives one notch and leaves -0.5; the next -0.5 completes the second notch.
    EXPECT_EQ(WheelDeltas(WheelEvent(-1.5f), state), std::vector<int>{-120});
    EXPECT_EQ(WheelDeltas(WheelEvent(-0.5f), state), std::vector<int>{-120});
}

// One event gives at most 100 messages, however large its amount, and the excess is dropped, not
// kept for later: the last check gets a single notch. NaN and infinity give no message and must
// stay out of the remainder, where they would spoil every later sum.
TEST(Translate, HostileWheelValuesAreBounded) {
    Translator state;
    EXPECT_EQ(WheelDeltas(WheelEvent(1e9f), state).size(), 100u);
    EXPECT_EQ(WheelDeltas(WheelEvent(-std::numeric_limits<float>::max()), state).size(), 100u);
    EXPECT_TRUE(WheelDeltas(WheelEvent(std::numeric_limits<float>::quiet_NaN()), state).empty());
    EXPECT_TRUE(WheelDeltas(WheelEvent(std::numeric_limits<float>::infinity()), state).empty());
    // Nothing poisoned the remainder: the next notch comes through.
    EXPECT_EQ(WheelDeltas(WheelEvent(1.0f), state), std::vector<int>{120});
}

TEST(Translate, WheelCarriesButtonsModifiersAndPosition) {
    Translator translate;
    translate.state.buttons = MK_LBUTTON;
    translate.modifiers = KMOD_LCTRL;
    const TMessage m = Only(WheelEvent(1.0f, SDL_MOUSEWHEEL_NORMAL, 30, 40), translate);
    EXPECT_EQ(m.WParam & 0xFFFF, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(m.LParam, MakePointParam(30, 40));
}

// The vertical amount is 0, so a message here could come only from the horizontal one being taken
// for it.
TEST(Translate, HorizontalWheelIsIgnored) {
    SDL_Event e = WheelEvent(0.0f);
    e.wheel.x = 2;
    e.wheel.preciseX = 2.0f;
    EXPECT_TRUE(Translator{}(e).empty());
}

struct WindowCase {
    const char* name;
    Uint8 event;
    std::uint32_t msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// Every event is sent with 400 and 300 as data. At scale 2 the size message must say 800 by 600,
// and the others must ignore the numbers and leave LParam 0. Gaining or losing the focus asks for
// a repaint, and the maximise and restore events arrive as system commands.
TEST(Translate, WindowEvents) {
    Translator translate;
    translate.scaleOf = ScaleOfTheWindow<20>;
    const WindowCase cases[] = {
        {"size in pixels", SDL_WINDOWEVENT_SIZE_CHANGED, WM_SIZE, 0, MakeSizeParam(800, 600)},
        {"exposed", SDL_WINDOWEVENT_EXPOSED, WM_PAINT, 0, 0},
        {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, WM_PAINT, 0, 0},
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, WM_PAINT, 0, 0},
        {"close box", SDL_WINDOWEVENT_CLOSE, WM_CLOSE, 0, 0},
        {"maximised", SDL_WINDOWEVENT_MAXIMIZED, WM_SYSCOMMAND, SC_MAXIMIZE, 0},
        {"restored", SDL_WINDOWEVENT_RESTORED, WM_SYSCOMMAND, SC_RESTORE, 0},
    };
    for (const WindowCase& c : cases) {
        const TMessage m = Only(WindowEvent(c.event, 400, 300), translate);
        EXPECT_EQ(m.Msg, c.msg) << c.name;
        EXPECT_EQ(m.WParam, c.wParam) << c.name;
        EXPECT_EQ(m.LParam, c.lParam) << c.name;
    }
    // RESIZED comes with SIZE_CHANGED: one WM_SIZE is enough.
    for (Uint8 other : {SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SHOWN})
        EXPECT_TRUE(translate(WindowEvent(other, 400, 300)).empty()) << int(other);
}

// The session asking the program to end has no window: it closes the main form.
TEST(Translate, QuitClosesTheMainForm) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    const std::vector<TranslatedMessage> out = Translator{}(e);
    // ASSERT rather than EXPECT: the lines below read out[0], so the test has to stop here if
    // there is no message.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].windowID, kMainFormWindow);
    EXPECT_EQ(out[0].message.Msg, WM_CLOSE);
}

// Text input is a separate SDL event from the key press; what the forms get comes from the key
// events alone.
TEST(Translate, UnusedEventsHaveNoMessage) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    EXPECT_TRUE(Translator{}(e).empty());
}

} // namespace

namespace {

// Counts the wheel notches it is told of.
class TFormaKolka : public TForm {
  public:
    using TForm::TForm;
    int notches = 0;

  protected:
    // Counts first and then hands the message to TForm, so the form still handles it as usual.
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_MOUSEWHEEL)
            ++notches;
        TForm::WndProc(m);
    }
};

} // namespace

// Each window carries its own input: half a notch over one window and half over another are
// no notch for either, and the second half over the first makes its notch.
TEST(TranslateLoop, EachWindowCarriesItsOwnWheelRemainder) {
    // The event subsystem alone is enough for SDL's queue to work, so no display or real window is
    // needed.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    NativeWindow first, second;
    TFormaKolka firstForm(nullptr), secondForm(nullptr);
    Platform().AddWindow({1, &first, &firstForm});
    Platform().AddWindow({2, &second, &secondForm});
    // The order matters. Window 1 stands at 0.5, then window 2 at 0.5, then window 1 reaches 1.0
    // and gets its notch. With one shared remainder, the second event would already complete a
    // notch and give it to the second form.
    for (const Uint32 window : {1u, 2u, 1u}) {
        SDL_Event e = WheelEvent(0.5f);
        // Replaces the kWindow id that WheelEvent filled in, so that the loop can find the form
        // registered under this number.
        e.wheel.windowID = window;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Takes the three queued events, translates them and delivers the messages to the forms, so
    // the counts can be read straight after it.
    backend::PumpMessages(0);
    EXPECT_EQ(firstForm.notches, 1);
    EXPECT_EQ(secondForm.notches, 0) << "the first window's half notch counted for the second";
    // The windows and forms are locals registered by address, so they must be taken out before the
    // test returns and those addresses go stale.
    Platform().RemoveWindow(&first);
    Platform().RemoveWindow(&second);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
