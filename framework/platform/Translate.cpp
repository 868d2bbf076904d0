// SDL events to the framework's window messages. A pure function of the event and the input
// state handed in, so tests drive it with hand-made events and no window.
#include "Translate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

// A hostile wheel value must not turn into millions of messages.
constexpr int kMaxNotchesPerEvent = 100;

TranslatedMessage Message(Uint32 windowID, std::uint32_t msg, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    TranslatedMessage t;
    t.windowID = windowID;
    t.message.Msg = msg;
    t.message.WParam = wParam;
    t.message.LParam = lParam;
    return t;
}

std::intptr_t ShiftStateBits(Uint16 modifiers) {
    std::uint8_t bits = 0;
    if (modifiers & KMOD_SHIFT)
        bits |= ssShift;
    if (modifiers & KMOD_ALT)
        bits |= ssAlt;
    if (modifiers & KMOD_CTRL)
        bits |= ssCtrl;
    return bits;
}

std::uintptr_t MouseKeys(Uint32 buttons, Uint16 modifiers) {
    std::uintptr_t keys = 0;
    if (buttons & SDL_BUTTON_LMASK)
        keys |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK)
        keys |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK)
        keys |= MK_MBUTTON;
    if (modifiers & KMOD_SHIFT)
        keys |= MK_SHIFT;
    if (modifiers & KMOD_CTRL)
        keys |= MK_CONTROL;
    return keys;
}

// Window coordinates to pixels, rounded down and kept within [lo, hi] so that the conversion to
// int is defined whatever the scale.
int ToPixels(int coordinate, float scale, int lo, int hi) {
    const double pixels = std::floor(static_cast<double>(coordinate) * scale);
    if (std::isnan(pixels))
        return 0;
    return static_cast<int>(std::clamp(pixels, static_cast<double>(lo), static_cast<double>(hi)));
}

// A client position as the 16-bit halves carry it: positions outside the window (under mouse
// capture) stay on their side instead of wrapping around.
std::intptr_t PointParam(int x, int y, float scale) {
    return MakePointParam(ToPixels(x, scale, INT16_MIN, INT16_MAX),
                          ToPixels(y, scale, INT16_MIN, INT16_MAX));
}

std::vector<TranslatedMessage> Key(const SDL_KeyboardEvent& key) {
    const WORD vk = VirtualKeyOf(key.keysym);
    if (vk == 0)
        return {};
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const std::uint32_t msg = key.type == SDL_KEYDOWN ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                                      : (alt ? WM_SYSKEYUP : WM_KEYUP);
    return {Message(key.windowID, msg, vk, ShiftStateBits(key.keysym.mod))};
}

struct ButtonMessages {
    Uint8 button;
    Uint32 mask;
    std::uint32_t down;
    std::uint32_t up;
};

constexpr ButtonMessages kButtons[] = {
    {SDL_BUTTON_LEFT, SDL_BUTTON_LMASK, WM_LBUTTONDOWN, WM_LBUTTONUP},
    {SDL_BUTTON_RIGHT, SDL_BUTTON_RMASK, WM_RBUTTONDOWN, WM_RBUTTONUP},
    {SDL_BUTTON_MIDDLE, SDL_BUTTON_MMASK, WM_MBUTTONDOWN, WM_MBUTTONUP},
};

// Every press is a button-down, a second quick click included: the framework does not handle
// double-click messages, and a press that became one would not start a drag.
std::vector<TranslatedMessage> Button(const SDL_MouseButtonEvent& event, const InputState& state) {
    const auto* entry =
        std::find_if(std::begin(kButtons), std::end(kButtons),
                     [&](const ButtonMessages& b) { return b.button == event.button; });
    if (entry == std::end(kButtons))
        return {};
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // The buttons held after the event, as the window system reports them: a press includes its
    // button, a release excludes it. Setting or clearing the event's own button here lets the
    // caller pass state.buttons from before or after the event.
    const Uint32 held = down ? (state.buttons | entry->mask) : (state.buttons & ~entry->mask);
    return {Message(event.windowID, down ? entry->down : entry->up,
                    MouseKeys(held, state.modifiers),
                    PointParam(event.x, event.y, state.pixelScale))};
}

std::vector<TranslatedMessage> Motion(const SDL_MouseMotionEvent& event, const InputState& state) {
    return {Message(event.windowID, WM_MOUSEMOVE, MouseKeys(event.state, state.modifiers),
                    PointParam(event.x, event.y, state.pixelScale))};
}

// Touchpads scroll in fractions of a notch: they add up in the remainder until a whole notch is
// crossed. The framework counts each message as one notch whatever its delta, so n notches are
// n messages of one notch each.
std::vector<TranslatedMessage> Wheel(const SDL_MouseWheelEvent& event, InputState& state) {
    const float amount =
        event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.preciseY : event.preciseY;
    const float total = state.wheelRemainder + amount;
    if (!std::isfinite(total)) {
        state.wheelRemainder = 0.0f;
        return {};
    }
    float whole = 0.0f;
    state.wheelRemainder = std::modf(total, &whole);
    const int notches = static_cast<int>(std::clamp(whole, -static_cast<float>(kMaxNotchesPerEvent),
                                                    static_cast<float>(kMaxNotchesPerEvent)));
    const int delta = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
    const TranslatedMessage one =
        Message(event.windowID, WM_MOUSEWHEEL,
                MakeWheelParam(delta, MouseKeys(state.buttons, state.modifiers)),
                PointParam(event.mouseX, event.mouseY, state.pixelScale));
    return std::vector<TranslatedMessage>(static_cast<std::size_t>(std::abs(notches)), one);
}

std::vector<TranslatedMessage> Window(const SDL_WindowEvent& event, const InputState& state) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return {Message(event.windowID, WM_SIZE, 0,
                        MakeSizeParam(ToPixels(event.data1, state.pixelScale, 0, UINT16_MAX),
                                      ToPixels(event.data2, state.pixelScale, 0, UINT16_MAX)))};
    case SDL_WINDOWEVENT_EXPOSED:
        return {Message(event.windowID, WM_PAINT, 0, 0)};
    case SDL_WINDOWEVENT_CLOSE:
        return {Message(event.windowID, WM_CLOSE, 0, 0)};
    // Maximise and restore come as the system commands so the form's maximised flag follows
    // the real window state, whoever changed it.
    case SDL_WINDOWEVENT_MAXIMIZED:
        return {Message(event.windowID, WM_SYSCOMMAND, SC_MAXIMIZE, 0)};
    case SDL_WINDOWEVENT_RESTORED:
        return {Message(event.windowID, WM_SYSCOMMAND, SC_RESTORE, 0)};
    default:
        return {};
    }
}

static_assert(SDL_SCANCODE_0 - SDL_SCANCODE_1 == 9 && SDL_SCANCODE_Z - SDL_SCANCODE_A == 25 &&
                  SDL_SCANCODE_F12 - SDL_SCANCODE_F1 == 11 &&
                  SDL_SCANCODE_KP_0 - SDL_SCANCODE_KP_1 == 9,
              "the key ranges below rely on SDL's scancode order");

// Keys identified by their position, whatever the layout; the digit row and letters are
// handled before.
constexpr std::pair<SDL_Scancode, WORD> kScancodeKeys[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},      {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT}, {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},  {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},   {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},     {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_TAB, VK_TAB},           {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_INSERT, VK_INSERT},     {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_HOME, VK_HOME},         {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},      {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_LEFT, VK_LEFT},         {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},       {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},       {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},      {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},     {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},         {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},   {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},   {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD}, {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},       {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},   {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

WORD VirtualKeyOfScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<WORD>(VK_F1 + (scancode - SDL_SCANCODE_F1));
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return static_cast<WORD>(VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1));
    const auto* entry = std::find_if(
        std::begin(kScancodeKeys), std::end(kScancodeKeys),
        [scancode](const std::pair<SDL_Scancode, WORD>& e) { return e.first == scancode; });
    return entry == std::end(kScancodeKeys) ? 0 : entry->second;
}

} // namespace

// Never a cast of SDL's key code: its values are characters or scancodes, which collide with
// unrelated virtual keys ('-' is 0x2D, VK_INSERT).
WORD VirtualKeyOf(const SDL_Keysym& key) {
    // The digit row is '0'..'9' by position: on AZERTY it types '&', 'é', ... unshifted.
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
        return static_cast<WORD>('1' + (key.scancode - SDL_SCANCODE_1));
    if (key.scancode == SDL_SCANCODE_0)
        return '0';
    // Letters follow the layout (Y and Z swap on QWERTZ)...
    if (key.sym >= 'a' && key.sym <= 'z')
        return static_cast<WORD>('A' + (key.sym - 'a'));
    if (key.sym >= 'A' && key.sym <= 'Z')
        return static_cast<WORD>(key.sym);
    // ...and where the layout types another script, its letter keys keep their Latin codes.
    const bool otherScript = key.sym >= 0x80 && (key.sym & SDLK_SCANCODE_MASK) == 0;
    if (otherScript && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return static_cast<WORD>('A' + (key.scancode - SDL_SCANCODE_A));
    return VirtualKeyOfScancode(key.scancode);
}

std::vector<TranslatedMessage> Translate(const SDL_Event& event, InputState& state) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return Key(event.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return Button(event.button, state);
    case SDL_MOUSEMOTION:
        return Motion(event.motion, state);
    case SDL_MOUSEWHEEL:
        return Wheel(event.wheel, state);
    case SDL_WINDOWEVENT:
        return Window(event.window, state);
    default:
        return {};
    }
}
