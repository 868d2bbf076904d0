// The PNG writer of a build whose toolchain has no libpng: every write fails, saying why.
#include "ZapisPng.h"

TWynikZapisu ZapiszPng(const std::string&, const TObrazPikseli&, TTrybZapisu) {
    TWynikZapisu wynik;
    wynik.Powod = "this build of Lumora has no libpng";
    return wynik;
}
