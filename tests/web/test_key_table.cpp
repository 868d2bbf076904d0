// The page's keys as virtual keys: KeyboardEvent's code and key as browsers give them, on the
// layouts where they differ.
#include "KeyTable.h"

#include <gtest/gtest.h>

#include "platform/Messages.h"

namespace {

// One row pairs what the browser reports for a key press with the virtual key expected from it.
struct KeyCase {
    const char* name;
    // The key's place on the board, whatever the layout; null in the last row, so the lookup must
    // accept a missing code.
    const char* code;
    // What the layout types there, or a name such as "Dead"; a letter outside ASCII takes more
    // than one byte.
    const char* key;
    // 0 where no virtual key is expected.
    WORD vk;
};

// A plain Latin letter in key decides over the place: KeyY with "z" gives Z. Otherwise the code
// decides: KeyF with a Cyrillic letter gives F, and Digit2 with "é" gives 2.
TEST(WebKeyTable, GivesEachKeyItsVirtualKeyWhateverTheLayout) {
    const KeyCase cases[] = {
        {"a on QWERTY", "KeyA", "a", 'A'},
        {"A with Shift", "KeyA", "A", 'A'},
        {"QWERTZ: the key of Y types z", "KeyY", "z", 'Z'},
        {"AZERTY: the key of Q types a", "KeyQ", "a", 'A'},
        {"Cyrillic: the key of F keeps F", "KeyF", "а", 'F'},
        {"Polish programmer's: AltGr+A types ą, still A", "KeyA", "ą", 'A'},
        {"digit row by place", "Digit1", "1", '1'},
        {"AZERTY digit row unshifted", "Digit2", "é", '2'},
        {"digit row with Shift", "Digit0", ")", '0'},
        {"F1", "F1", "F1", VK_F1},
        {"F10", "F10", "F10", VK_F1 + 9},
        {"F12", "F12", "F12", VK_F12},
        {"F13 beyond the table", "F13", "F13", 0},
        {"F0 is no key", "F0", "F0", 0},
        {"Enter", "Enter", "Enter", VK_RETURN},
        {"keypad Enter", "NumpadEnter", "Enter", VK_RETURN},
        {"Escape", "Escape", "Escape", VK_ESCAPE},
        {"space", "Space", " ", VK_SPACE},
        {"= carries +", "Equal", "=", VK_OEM_PLUS},
        {"= with Shift types +", "Equal", "+", VK_OEM_PLUS},
        {"minus", "Minus", "-", VK_OEM_MINUS},
        {"keypad plus", "NumpadAdd", "+", VK_ADD},
        {"keypad 7", "Numpad7", "7", VK_NUMPAD0 + 7},
        {"keypad 7 without Num Lock", "Numpad7", "Home", VK_NUMPAD0 + 7},
        {"left arrow", "ArrowLeft", "ArrowLeft", VK_LEFT},
        {"down arrow", "ArrowDown", "ArrowDown", VK_DOWN},
        {"right Shift", "ShiftRight", "Shift", VK_SHIFT},
        {"AltGr", "AltRight", "AltGraph", VK_MENU},
        {"a dead key", "BracketLeft", "Dead", VK_OEM_4},
        {"unnamed key", "ContextMenu", "ContextMenu", 0},
        {"unidentified", "", "Unidentified", 0},
        {"no code at all", nullptr, "a", 0},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports each wrong row by its name.
    for (const KeyCase& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.code, c.key), c.vk) << c.name;
}

TEST(WebKeyTable, KeepsTheBrowsersActionOnlyFromTheKeysTheProgramsUse) {
    // F1 and F12 are kept but F5, between them, is not, so a plain range test over the function
    // keys would fail here.
    for (const WORD key :
         {VK_F1, VK_F12, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_SPACE, VK_OEM_PLUS, VK_OEM_MINUS})
        EXPECT_TRUE(KeepsFromBrowser(key)) << key;
    // Enter and Escape act for a focused button, Tab moves the focus, F5 reloads the page.
    for (const WORD key :
         {VK_RETURN, VK_ESCAPE, VK_TAB, static_cast<WORD>(VK_F1 + 4), static_cast<WORD>('A')})
        EXPECT_FALSE(KeepsFromBrowser(key)) << key;
}

} // namespace
