// What Xlib reports, taken over from its defaults, which end the process. Internal to the SDL
// backend.
#pragma once

// X errors are reported on standard error and ignored: the ones a program meets are requests
// that reach a window another connection has just destroyed (SDL's message boxes live on
// connections of their own). The connection's loss ends the program at once, in its own words
// and with exit code 1 (EndForLostDisplay): Xlib's default would call exit(), whose destructors
// wait for answers on the dead connection. Installed again whenever SDL may have put its own
// or Xlib's handlers back.
void TakeOverXErrors();
