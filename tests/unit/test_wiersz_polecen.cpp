// The command line: --help and --version answer on stdout with 0, anything the program does
// not take is refused on stderr with 2, and a form's own argument reaches it.
#include "WierszPolecen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs CzytajWierszPolecen on made-up arguments and checks its return code together with what it
// printed. Czytaj puts a program path in front and captures both streams, and kArgument plays a
// form that takes one argument. A code of -1 means that the program goes on. The accepted argument
// is left in the global przyjety, so a test has to clear it before relying on it.
String przyjety;
// The order is alphabetical, so "b" is taken and "zeta", which sorts after "z", is not. On refusal
// powod carries the text that the user is shown.
bool PrzyjmijPonizejZ(const String& argument, String& powod) {
    if (argument < "z") {
        przyjety = argument;
        return true;
    }
    powod = "za daleko w alfabecie";
    return false;
}
const TArgumentFormy kArgument = {"LITERA", "litera przed z", PrzyjmijPonizejZ};

struct Wynik {
    int kod;
    std::string wyjscie, bledy;
};

Wynik Czytaj(std::vector<const char*> argv, const TArgumentFormy* argument) {
    // The messages are expected to say just "program", the last part of this path.
    argv.insert(argv.begin(), "/usr/libexec/lumora/program");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int kod = CzytajWierszPolecen(static_cast<int>(argv.size()), argv.data(), argument);
    std::string wyjscie = ::testing::internal::GetCapturedStdout();
    return {kod, wyjscie, ::testing::internal::GetCapturedStderr()};
}

} // namespace

TEST(WierszPolecenTest, HelpAndVersionAnswerOnStdout) {
    // The cast gives both list elements the same pointer type, without which the list's type could
    // not be deduced.
    for (const TArgumentFormy* argument :
         {static_cast<const TArgumentFormy*>(nullptr), &kArgument}) {
        const Wynik pomoc = Czytaj({"--help"}, argument);
        EXPECT_EQ(pomoc.kod, 0);
        EXPECT_EQ(pomoc.wyjscie.rfind("Użycie: program ", 0), 0u) << pomoc.wyjscie;
        EXPECT_NE(pomoc.wyjscie.find("--version"), std::string::npos);
        // Compares two truths: LITERA stands in the usage exactly when the form takes an argument.
        EXPECT_EQ(pomoc.wyjscie.find("LITERA") != std::string::npos, argument != nullptr);
        EXPECT_EQ(pomoc.bledy, "");
        const Wynik wersja = Czytaj({"--version"}, argument);
        EXPECT_EQ(wersja.kod, 0);
        EXPECT_EQ(wersja.wyjscie, "Lumora " LUMORA_WERSJA "\n");
    }
}

TEST(WierszPolecenTest, WhatTheProgramDoesNotTakeIsRefusedWithTheUsage) {
    struct Przypadek {
        std::vector<const char*> argv;
        const TArgumentFormy* argument;
        const char* powod;
    };
    // "--pomoc" sorts before "z", so the form's own check would accept it; unknown options must be
    // refused before that check is asked.
    const Przypadek przypadki[] = {
        {{"plik"}, nullptr, "nieznany argument: plik"},
        {{"--pomoc"}, &kArgument, "nieznana opcja: --pomoc"},
        {{"-x"}, nullptr, "nieznany argument: -x"},
        {{"--help", "x"}, nullptr, "za dużo argumentów"},
        {{"a", "b"}, &kArgument, "za dużo argumentów"},
        {{"zeta"}, &kArgument, "za daleko w alfabecie"},
    };
    for (const Przypadek& p : przypadki) {
        const Wynik w = Czytaj(p.argv, p.argument);
        SCOPED_TRACE(p.powod);
        EXPECT_EQ(w.kod, 2);
        EXPECT_EQ(w.wyjscie, "");
        // Searching backwards from position 0 can match only at the start, so the reason has to
        // come first and the usage right after it.
        EXPECT_EQ(w.bledy.rfind(std::string("program: ") + p.powod + "\nUżycie: program", 0), 0u)
            << w.bledy;
    }
}

TEST(WierszPolecenTest, NoArgumentOrOneTheFormTakesGoesOn) {
    EXPECT_EQ(Czytaj({}, nullptr).kod, -1);
    przyjety.clear();
    const Wynik w = Czytaj({"b"}, &kArgument);
    EXPECT_EQ(w.kod, -1);
    EXPECT_EQ(w.wyjscie + w.bledy, "");
    EXPECT_EQ(przyjety, "b");
}
