// What the Windows tests and benchmark ask of the system directly. windows.h cannot share a
// file with the platform's headers, so it is behind these calls.
#pragma once

// The calling thread, as the system numbers it.
unsigned long BiezacyWatek();

// Closes, as their OK button would, the message boxes that thread `watek` shows; from any
// thread.
void ZamknijOknaKomunikatow(unsigned long watek);
