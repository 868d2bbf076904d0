// The key table of the browser's KeyboardEvent.code values (the UI Events KeyboardEvent code
// values), as the SDL backend's table of scancodes.
#include "KeyTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/Messages.h"

namespace {

struct CodeKey {
    const char* code;
    WORD key;
};

constexpr CodeKey kCodeKeys[] = {
    {"Numpad0", VK_NUMPAD0},
    {"Numpad1", VK_NUMPAD0 + 1},
    {"Numpad2", VK_NUMPAD0 + 2},
    {"Numpad3", VK_NUMPAD0 + 3},
    {"Numpad4", VK_NUMPAD0 + 4},
    {"Numpad5", VK_NUMPAD0 + 5},
    {"Numpad6", VK_NUMPAD0 + 6},
    {"Numpad7", VK_NUMPAD0 + 7},
    {"Numpad8", VK_NUMPAD0 + 8},
    {"Numpad9", VK_NUMPAD0 + 9},
    {"NumpadAdd", VK_ADD},
    {"NumpadSubtract", VK_SUBTRACT},
    {"NumpadMultiply", VK_MULTIPLY},
    {"NumpadDivide", VK_DIVIDE},
    {"NumpadDecimal", VK_DECIMAL},
    {"NumpadEnter", VK_RETURN},
    {"Enter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},
    {"Tab", VK_TAB},
    {"Backspace", VK_BACK},
    {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
    {"Home", VK_HOME},
    {"End", VK_END},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"Pause", VK_PAUSE},
    {"CapsLock", VK_CAPITAL},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"Semicolon", VK_OEM_1},
    {"Equal", VK_OEM_PLUS},
    {"Comma", VK_OEM_COMMA},
    {"Minus", VK_OEM_MINUS},
    {"Period", VK_OEM_PERIOD},
    {"Slash", VK_OEM_2},
    {"Backquote", VK_OEM_3},
    {"BracketLeft", VK_OEM_4},
    {"Backslash", VK_OEM_5},
    {"BracketRight", VK_OEM_6},
    {"Quote", VK_OEM_7},
};

constexpr WORD kKeptFromBrowser[] = {VK_F1,   VK_F12,   VK_LEFT,     VK_UP,       VK_RIGHT,
                                     VK_DOWN, VK_SPACE, VK_OEM_PLUS, VK_OEM_MINUS};

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// "F1".."F12": the number after the F, or 0.
int FunctionKeyNumber(const char* code) {
    if (code[0] != 'F' || code[1] < '1' || code[1] > '9')
        return 0;
    if (code[2] == '\0')
        return code[1] - '0';
    if (code[1] == '1' && code[2] >= '0' && code[2] <= '2' && code[3] == '\0')
        return 10 + (code[2] - '0');
    return 0;
}

} // namespace

WORD VirtualKeyOf(const char* code, const char* key) {
    if (!code || !key)
        return 0;
    // The digit row by its place: on AZERTY it types '&', 'é', ... unshifted.
    if (StartsWith(code, "Digit") && code[5] >= '0' && code[5] <= '9' && code[6] == '\0')
        return static_cast<WORD>(code[5]);
    // Letters as the layout types them (Y and Z swap on QWERTZ)...
    if (key[0] != '\0' && key[1] == '\0') {
        if (key[0] >= 'a' && key[0] <= 'z')
            return static_cast<WORD>('A' + (key[0] - 'a'));
        if (key[0] >= 'A' && key[0] <= 'Z')
            return static_cast<WORD>(key[0]);
    }
    // ...and where the layout types another script (a character beyond ASCII), a letter key
    // keeps its Latin code.
    const bool otherScript = static_cast<unsigned char>(key[0]) >= 0x80;
    if (otherScript && StartsWith(code, "Key") && code[3] >= 'A' && code[3] <= 'Z' &&
        code[4] == '\0')
        return static_cast<WORD>(code[3]);
    if (const int f = FunctionKeyNumber(code))
        return static_cast<WORD>(VK_F1 + f - 1);
    const auto* entry =
        std::find_if(std::begin(kCodeKeys), std::end(kCodeKeys),
                     [code](const CodeKey& e) { return std::strcmp(e.code, code) == 0; });
    return entry == std::end(kCodeKeys) ? 0 : entry->key;
}

bool KeepsFromBrowser(WORD virtualKey) {
    return std::find(std::begin(kKeptFromBrowser), std::end(kKeptFromBrowser), virtualKey) !=
           std::end(kKeptFromBrowser);
}
