// The GL test fixture.
#include "GlTest.h"
#include "GlTestEnvironment.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Backend.h"
#include "platform/ModalLoop.h"
#include "platform/PlatformState.h"

// Runs forms against a live OpenGL context and reads back the pixels they draw. The application is
// initialised only while it has no main form; each test then starts from a reset platform state,
// with a sink that collects dialog requests in dialogi. The pixel helpers read from the current
// context, which MaKontekst checks for, and Przeciagnij drives a form with synthetic mouse
// messages.
void GlTest::SetUpTestSuite() {
    SetGlTestEnvironment();
    if (!Application->MainForm()) {
        try {
            Application->Initialize();
        } catch (const Exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
    }
}

void GlTest::SetUp() {
    // An earlier test may have closed its main form, which asks the loop to end.
    ResetPlatformState();
    SetDialogSink([this](const DialogRequest& r) { dialogi.push_back(r); });
}

void GlTest::TearDown() {
    formy_.clear();
    ResetPlatformState();
}

void GlTest::OknaOtwartePrzez(std::chrono::milliseconds czas) {
    // Replaces the sink set by SetUp, so it has to record the request itself before it blocks in
    // the modal loop.
    SetDialogSink([this, czas](const DialogRequest& r) {
        dialogi.push_back(r);
        std::atomic<bool> zamkniete{false};
        std::thread zamykajacy([&] {
            std::this_thread::sleep_for(czas);
            zamkniete = true;
            // The flag is set before the wake-up, so the woken loop finds it already true.
            backend::WakeLoop();
        });
        RunModalLoop(zamkniete);
        // The thread holds references to this call's locals, so it must end before they do.
        zamykajacy.join();
    });
}

void GlTest::Zniszcz(TForm* forma) {
    for (auto it = formy_.begin(); it != formy_.end(); ++it)
        if (it->get() == forma) {
            // Erasing invalidates the iterator, hence the immediate return.
            formy_.erase(it);
            return;
        }
}

bool GlTest::MaKontekst(const TLumora* forma) {
    if (forma->RC() != nullptr && CurrentRenderingContext() == forma->RC())
        return true;
    // Under CI a missing context fails the test; elsewhere it is only reported.
    if (std::getenv("CI"))
        ADD_FAILURE() << "no OpenGL context on the offscreen driver";
    else
        std::fprintf(stderr, "no OpenGL context on the offscreen driver: skipping\n");
    return false;
}

// The buffer that holds the frame once drawn, as the backend says (LUMORA_GL_TEST_READ_BUFFER).
constexpr GLenum kBufor = LUMORA_GL_TEST_READ_BUFFER;

Piksel GlTest::Odczytaj(int x, int y) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    unsigned char p[4] = {0, 0, 0, 0};
    glReadBuffer(kBufor);
    // GL counts rows from the bottom: in a viewport 500 high, y = 0 reads row 499.
    glReadPixels(x, viewport[3] - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

std::vector<unsigned char> GlTest::KlatkaRgb(int w, int h) {
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    glReadBuffer(kBufor);
    // With the default alignment of 4, a row 5 pixels wide would take 16 bytes instead of 15 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

void GlTest::ZapiszKlatke(const std::string& nazwa) {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    const std::vector<unsigned char> rgb = KlatkaRgb(v[2], v[3]);
    const std::string plik = nazwa + ".ppm";
    if (FILE* f = std::fopen(plik.c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", v[2], v[3]);
        // PPM stores the top row first, GL the bottom one.
        for (int y = v[3] - 1; y >= 0; --y)
            std::fwrite(rgb.data() + static_cast<size_t>(y) * v[2] * 3, 1, v[2] * 3, f);
        std::fclose(f);
        std::fprintf(stderr, "frame written to %s\n", plik.c_str());
    }
}

void Przeciagnij(TForm* forma, bool lewy, int x0, int y0,
                 const std::vector<std::pair<int, int>>& punkty, bool pusc) {
    const std::uintptr_t przycisk = lewy ? MK_LBUTTON : MK_RBUTTON;
    forma->Perform(lewy ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, przycisk, MakePointParam(x0, y0));
    for (const auto& [x, y] : punkty)
        forma->Perform(WM_MOUSEMOVE, przycisk, MakePointParam(x, y));
    if (pusc) {
        // Without any moves the button is released where it was pressed.
        const auto [x, y] = punkty.empty() ? std::pair<int, int>{x0, y0} : punkty.back();
        forma->Perform(lewy ? WM_LBUTTONUP : WM_RBUTTONUP, 0, MakePointParam(x, y));
    }
}
