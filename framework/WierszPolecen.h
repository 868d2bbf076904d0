// The command line of a Lumora program: --help, --version and, for a form class that takes
// one, a single argument of its own. The entry reads it before the window opens.
#pragma once

#include <type_traits>

#include "platform/Types.h"

// The one argument a form class takes, declared in it as
//   static const TArgumentFormy Argument;
struct TArgumentFormy {
    const char* Nazwa; // in the usage: "KATALOG"
    const char* Opis;  // one line of what it is, in the program's language
    // Takes the argument, or refuses it with the reason; the form is made afterwards.
    bool (*Przyjmij)(const String& argument, String& powod);
};

// The form class's argument, or null when it declares none.
template <class F, class = void> struct ArgumentKlasy {
    static const TArgumentFormy* Wskaz() { return nullptr; }
};
template <class F> struct ArgumentKlasy<F, std::void_t<decltype(F::Argument)>> {
    static const TArgumentFormy* Wskaz() { return &F::Argument; }
};

// Reads the command line. Returns -1 when the program goes on (no argument, or one the form
// took); otherwise the exit code: 0 after --help (the usage) or --version (the framework's
// version) on standard output, 1 when that could not be written (and why, on standard error),
// 2 after anything else (the reason and the usage on standard error).
int CzytajWierszPolecen(int argc, const char* const* argv, const TArgumentFormy* argument);

// "Lumora 1.1"
String WersjaLumory();
