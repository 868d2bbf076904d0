// The screenshot key F12: the frame as it goes on screen, saved as a PNG file in the current
// folder under a name of its date and time that no earlier file has.
#include "Lumora.h"

#include <GL/gl.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "ZapisPng.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"

namespace {

// How many names of one second are tried ("-2", "-3", ...) before giving up.
constexpr int kProbyNazwy = 1000;

std::string NazwaZrzutu(std::time_t czas, int numer) {
    // The program has one thread, so localtime's shared result is ours until the next call.
    const std::tm* t = std::localtime(&czas);
    char data[32] = "00000000-000000";
    if (t)
        std::strftime(data, sizeof data, "%Y%m%d-%H%M%S", t);
    std::string nazwa = std::string("lumora-") + data;
    if (numer > 1)
        nazwa += "-" + std::to_string(numer);
    return nazwa + ".png";
}

// With the system's own separators: backslashes on Windows.
std::string BiezacyFolder() {
    std::error_code blad;
    const std::filesystem::path folder = std::filesystem::current_path(blad);
    return blad ? "(bieżący folder)" : ShownPath(folder.u8string());
}

// One line on standard error, and a box where the program has none to show it.
void ZglosBladZrzutu(const std::string& powod) {
    ShowErrorLine("Nie udało się zapisać zrzutu ekranu w folderze " + BiezacyFolder() + ": " +
                  powod);
}

} // namespace

void TLumora::ZapiszZrzutEkranu() {
    if (!KontekstAktywny()) {
        ZglosBladZrzutu("okno nie ma kontekstu OpenGL, nie ma czego zapisać");
        return;
    }
    // Rysuj() saves the frame just before the buffer swap, while the finished frame is still
    // in the buffer it was drawn into; a form whose Rysuj() skips the base's gets the frame
    // read from the screen's buffer afterwards.
    FZrzutPrzedZamiana = true;
    Rysuj();
    if (FZrzutPrzedZamiana) {
        FZrzutPrzedZamiana = false;
        ZapiszBuforKlatki(GL_FRONT);
    }
}

void TLumora::ZapiszBuforKlatki(unsigned int bufor) {
    // The window's own size, not the one it last reported: the picture is what the window holds
    // now, and a size reported wrongly cannot make it larger.
    int szerokosc = 0, wysokosc = 0;
    GetDrawableSize(szerokosc, wysokosc);
    if (szerokosc <= 0 || wysokosc <= 0) {
        ZglosBladZrzutu("okno ma zerowy rozmiar");
        return;
    }
    std::vector<unsigned char> piksele;
    try {
        piksele.resize(static_cast<std::size_t>(szerokosc) * wysokosc * 3);
    } catch (const std::bad_alloc&) {
        ZglosBladZrzutu("brak pamięci na obraz okna");
        return;
    }
    GLint buforOdczytu = 0, wyrownanie = 0;
    glGetIntegerv(GL_READ_BUFFER, &buforOdczytu);
    glGetIntegerv(GL_PACK_ALIGNMENT, &wyrownanie);
    glReadBuffer(bufor);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGB: the frame's alpha is the clear value 0, which would make the picture transparent.
    glReadPixels(0, 0, szerokosc, wysokosc, GL_RGB, GL_UNSIGNED_BYTE, piksele.data());
    glPixelStorei(GL_PACK_ALIGNMENT, wyrownanie);
    glReadBuffer(static_cast<GLenum>(buforOdczytu));

    const TObrazPikseli obraz{piksele.data(), szerokosc, wysokosc, TFormatPikseli::RGB, true};
    const std::time_t teraz = std::time(nullptr);
    for (int numer = 1; numer <= kProbyNazwy; ++numer) {
        const std::string nazwa = NazwaZrzutu(teraz, numer);
        const TWynikZapisu wynik = ZapiszPng(nazwa, obraz, TTrybZapisu::TylkoNowy);
        if (wynik) {
            std::printf("Zapisano zrzut ekranu %s\n", nazwa.c_str());
            std::fflush(stdout);
            return;
        }
        if (!wynik.Istnieje) {
            ZglosBladZrzutu(wynik.Blad ? SysErrorMessage(wynik.Blad) : wynik.Powod);
            return;
        }
    }
    ZglosBladZrzutu("wszystkie nazwy tej sekundy są zajęte");
}
