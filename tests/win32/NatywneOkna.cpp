// The native calls of NatywneOkna.h.
#include "NatywneOkna.h"

#include <windows.h>

namespace {

// Reaches user32 and kernel32 through plain types. Closing boxes enumerates a thread's windows and
// posts IDOK to each dialog; posting does not wait for that thread to handle it.
BOOL CALLBACK ZamknijJesliOknoKomunikatu(HWND okno, LPARAM) {
    wchar_t klasa[16] = {};
    // "#32770" is the system's class of dialog boxes, the message box's among them.
    if (GetClassNameW(okno, klasa, 16) > 0 && lstrcmpW(klasa, L"#32770") == 0)
        PostMessageW(okno, WM_COMMAND, IDOK, 0);
    return TRUE;
}

} // namespace

unsigned long BiezacyWatek() {
    return GetCurrentThreadId();
}

void ZamknijOknaKomunikatow(unsigned long watek) {
    EnumThreadWindows(watek, ZamknijJesliOknoKomunikatu, 0);
}

Prostokat ProstokatOkna(void* okno) {
    RECT r{};
    GetWindowRect(static_cast<HWND>(okno), &r);
    return {r.left, r.top, r.right, r.bottom};
}

void WyslijZmianeDpi(void* okno, unsigned dpi, const Prostokat& sugerowany) {
    RECT r{sugerowany.lewo, sugerowany.gora, sugerowany.prawo, sugerowany.dol};
    // Sent, not posted: r lives on this stack, so the window must finish with it before the
    // return.
    SendMessageW(static_cast<HWND>(okno), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&r));
}
