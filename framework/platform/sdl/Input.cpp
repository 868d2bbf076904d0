// SDL events to the framework's window messages. Pure functions of the event, the input state
// and the modifier state handed in, so tests drive them with hand-made events and no window.
#include "Input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/InputMessages.h"

namespace {

TranslatedMessage Message(Uint32 windowID, std::uint32_t msg, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    TranslatedMessage t;
    t.windowID = windowID;
    t.message.Msg = msg;
    t.message.WParam = wParam;
    t.message.LParam = lParam;
    return t;
}

std::uint8_t ShiftStateBits(Uint16 modifiers) {
    std::uint8_t bits = 0;
    if (modifiers & KMOD_SHIFT)
        bits |= ssShift;
    if (modifiers & KMOD_ALT)
        bits |= ssAlt;
    if (modifiers & KMOD_CTRL)
        bits |= ssCtrl;
    return bits;
}

struct ButtonMessages {
    Uint8 button;
    Uint32 mask;         // SDL_BUTTON_*MASK
    std::uintptr_t held; // MK_*BUTTON
    std::uint32_t down;
    std::uint32_t up;
};

constexpr ButtonMessages kButtons[] = {
    {SDL_BUTTON_LEFT, SDL_BUTTON_LMASK, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP},
    {SDL_BUTTON_RIGHT, SDL_BUTTON_RMASK, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP},
    {SDL_BUTTON_MIDDLE, SDL_BUTTON_MMASK, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP},
};

const ButtonMessages* ButtonEntry(Uint8 button) {
    const auto* entry = std::find_if(std::begin(kButtons), std::end(kButtons),
                                     [&](const ButtonMessages& b) { return b.button == button; });
    return entry == std::end(kButtons) ? nullptr : entry;
}

std::uintptr_t MouseKeys(std::uintptr_t buttons, std::uint8_t shift) {
    std::uintptr_t keys = buttons;
    if (shift & ssShift)
        keys |= MK_SHIFT;
    if (shift & ssCtrl)
        keys |= MK_CONTROL;
    return keys;
}

// The input state an event leaves behind. SDL's button events do not carry the other buttons,
// and its mouse events do not carry the modifiers, so both are kept from event to event.
void Track(const SDL_Event& event, InputState& state, Uint16 modifiers) {
    state.shift = ShiftStateBits(modifiers);
    if (event.type == SDL_MOUSEMOTION) {
        state.buttons = HeldButtonFlags(event.motion.state);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        if (const ButtonMessages* entry = ButtonEntry(event.button.button)) {
            if (event.type == SDL_MOUSEBUTTONDOWN)
                state.buttons |= entry->held;
            else
                state.buttons &= ~entry->held;
        }
    }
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
    return {
        {key.windowID, KeyMessage(key.type == SDL_KEYDOWN, vk, ShiftStateBits(key.keysym.mod))}};
}

// Every press is a button-down, a second quick click included: the framework does not handle
// double-click messages, and a press that became one would not start a drag. The buttons held
// are those after the event, as the window system reports them.
std::vector<TranslatedMessage> Button(const SDL_MouseButtonEvent& event, const InputState& state,
                                      float scale) {
    const ButtonMessages* entry = ButtonEntry(event.button);
    if (!entry)
        return {};
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    return {Message(event.windowID, down ? entry->down : entry->up,
                    MouseKeys(state.buttons, state.shift), PointParam(event.x, event.y, scale))};
}

std::vector<TranslatedMessage> Motion(const SDL_MouseMotionEvent& event, const InputState& state,
                                      float scale) {
    return {Message(event.windowID, WM_MOUSEMOVE, MouseKeys(state.buttons, state.shift),
                    PointParam(event.x, event.y, scale))};
}

// Touchpads scroll in fractions of a notch: they add up until a whole notch is crossed.
std::vector<TranslatedMessage> Wheel(const SDL_MouseWheelEvent& event, InputState& state,
                                     float scale) {
    const float notches =
        event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.preciseY : event.preciseY;
    const WheelNotches wheel = TakeWheelNotches(
        state.wheelRemainder, static_cast<double>(notches) * WHEEL_DELTA,
        MouseKeys(state.buttons, state.shift), PointParam(event.mouseX, event.mouseY, scale));
    return std::vector<TranslatedMessage>(wheel.count, {event.windowID, wheel.message});
}

std::vector<TranslatedMessage> Window(const SDL_WindowEvent& event, PixelScaleLookup pixelScaleOf) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // Only a size needs the scale; the other window events come far more often.
        const float scale = pixelScaleOf(event.windowID);
        return {Message(event.windowID, WM_SIZE, 0,
                        MakeSizeParam(ToPixels(event.data1, scale, 0, UINT16_MAX),
                                      ToPixels(event.data2, scale, 0, UINT16_MAX)))};
    }
    case SDL_WINDOWEVENT_EXPOSED:
    // On Wayland the title bar is the program's own (libdecor's), redrawn when the window
    // gains or loses the focus; the compositor shows the new one only with the next frame.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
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

std::uintptr_t HeldButtonFlags(Uint32 mask) {
    std::uintptr_t held = 0;
    for (const ButtonMessages& b : kButtons)
        if (mask & b.mask)
            held |= b.held;
    return held;
}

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

std::uint32_t WindowOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    default:
        return kMainFormWindow;
    }
}

std::vector<TranslatedMessage> Translate(const SDL_Event& event, InputState& state,
                                         Uint16 modifiers, PixelScaleLookup pixelScaleOf) {
    Track(event, state, modifiers);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return Key(event.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return Button(event.button, state, pixelScaleOf(event.button.windowID));
    case SDL_MOUSEMOTION:
        return Motion(event.motion, state, pixelScaleOf(event.motion.windowID));
    case SDL_MOUSEWHEEL:
        return Wheel(event.wheel, state, pixelScaleOf(event.wheel.windowID));
    case SDL_WINDOWEVENT:
        return Window(event.window, pixelScaleOf);
    case SDL_QUIT:
        // The session asks the program to end: the main form is closed as its close box would.
        return {Message(kMainFormWindow, WM_CLOSE, 0, 0)};
    default:
        return {};
    }
}
