// The browser's keys as virtual keys. Internal to the web backend; pure, so its test runs under
// node without a page.
#pragma once

#include "platform/Types.h"

// The virtual key of a key event, from its `code` (the key's place: "KeyA", "Digit1", "F1",
// "ArrowLeft") and its `key` (what the layout types there: "a", "ą", "Enter"); 0 where it has
// none. The digit row and the other keys go by their place; letters follow the layout, and a
// layout of another script keeps its letter keys' Latin codes.
WORD VirtualKeyOf(const char* code, const char* key);

// Whether the browser's own action for the key (help, scrolling, zoom) is kept from the page:
// the keys the programs use.
bool KeepsFromBrowser(WORD virtualKey);
