// The usage text and the reading of the command line.
#include "WierszPolecen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Text.h"

namespace {

// The file name alone, whichever separators the system's paths have.
String NazwaProgramu(const char* argv0) {
    const String nazwa =
        argv0 && *argv0 ? std::filesystem::u8path(argv0).filename().u8string() : String();
    return nazwa.empty() ? "program" : nazwa;
}

String Uzycie(const String& program, const TArgumentFormy* argument) {
    String tekst;
    if (argument)
        tekst = "Użycie: " + program + " [" + argument->Nazwa + "]\n       " + program +
                " --help | --version\n";
    else
        tekst = "Użycie: " + program + " [--help | --version]\n";
    tekst += "Otwiera okno z widokiem OpenGL; F1 w oknie pokazuje pomoc, Escape je zamyka.\n";
    if (argument) {
        const String nazwa = argument->Nazwa;
        tekst += "  " + nazwa + String(nazwa.size() < 11 ? 11 - nazwa.size() : 1, ' ') +
                 argument->Opis + "\n";
    }
    tekst += "  --help     pokazuje ten opis\n"
             "  --version  pokazuje wersję Lumory\n";
    return tekst;
}

// Writes `tekst` on standard output. A write that fails (a full disk, a closed pipe) is said on
// standard error, with the system's reason, and gives exit code 1, as GNU programs do.
int Wypisz(const String& program, const String& tekst) {
    errno = 0;
    if (std::fputs(tekst.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    const int blad = errno;
    std::fprintf(stderr, "%s: błąd zapisu na standardowe wyjście%s%s\n", program.c_str(),
                 blad ? ": " : "", blad ? SysErrorMessage(blad).c_str() : "");
    return 1;
}

int Odmow(const String& program, const String& powod, const TArgumentFormy* argument) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), powod.c_str(),
                 Uzycie(program, argument).c_str());
    return 2;
}

} // namespace

String WersjaLumory() {
    return "Lumora " LUMORA_WERSJA;
}

int CzytajWierszPolecen(int argc, const char* const* argv, const TArgumentFormy* argument) {
    const String program = NazwaProgramu(argc > 0 ? argv[0] : nullptr);
    if (argc <= 1)
        return -1;
    if (argc > 2)
        return Odmow(program, "za dużo argumentów", argument);
    const String a = argv[1];
    if (a == "--help" || a == "-h")
        return Wypisz(program, Uzycie(program, argument));
    if (a == "--version")
        return Wypisz(program, WersjaLumory() + "\n");
    if (!argument)
        return Odmow(program, "nieznany argument: " + EscapeControls(a), argument);
    if (!a.empty() && a[0] == '-')
        return Odmow(program, "nieznana opcja: " + EscapeControls(a), argument);
    String powod;
    if (!argument->Przyjmij(a, powod))
        return Odmow(program, powod, argument);
    return -1;
}
