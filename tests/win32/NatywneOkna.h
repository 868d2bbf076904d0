// What the Windows tests and benchmark ask of the system directly: closing message boxes and
// sending a change of DPI. windows.h cannot share a file with the platform's headers, so it is
// behind these calls.
#pragma once

// The calling thread, as the system numbers it.
unsigned long BiezacyWatek();

// Closes, as their OK button would, the message boxes that thread `watek` shows; from any
// thread.
void ZamknijOknaKomunikatow(unsigned long watek);

struct Prostokat {
    int lewo = 0, gora = 0, prawo = 0, dol = 0;
};

// The outer rectangle of the native window `okno` on the screen.
Prostokat ProstokatOkna(void* okno);

// Sends `okno` what the system sends when its monitor's DPI becomes `dpi`, with the system's
// suggested rectangle.
void WyslijZmianeDpi(void* okno, unsigned dpi, const Prostokat& sugerowany);
