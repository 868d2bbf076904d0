// A check entry for a form whose model covers the centre of the window (here the pyramid):
// makes the form as a program does, draws one frame and checks that OpenGL reported no error
// and that the model covers the centre. Compiled with any Unit1.cpp in place of the entry.
// Run it on the offscreen driver: SDL_VIDEODRIVER=offscreen ./mojaforma_klatka
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "Unit1.h"
#include "platform/Application.h"

namespace {

int Kanal(TColor kolor, int ktory) {
    return static_cast<int>((kolor >> (8 * ktory)) & 0xFF);
}

} // namespace

int main() {
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
    } catch (const Exception& e) {
        std::fprintf(stderr, "klatka: %s\n", e.what());
        return 1;
    }
    if (Form1->RC() == nullptr) {
        std::fprintf(stderr, "klatka: the form got no OpenGL context\n");
        return 1;
    }
    Form1->Rysuj();
    // Set-up and frame together: any error since the context was made counts.
    const GLenum blad = glGetError();

    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    unsigned char p[4] = {0, 0, 0, 0};
    // The offscreen driver's context is single-buffered: the frame is in the front buffer.
    glReadBuffer(GL_FRONT);
    glReadPixels(v[0] + v[2] / 2, v[1] + v[3] / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    const TColor tlo = Form1->KolorTla();
    int roznica = 0;
    for (int i = 0; i < 3; ++i)
        roznica += std::abs(p[i] - Kanal(tlo, i));

    int wynik = 0;
    if (blad != GL_NO_ERROR) {
        std::fprintf(stderr, "klatka: OpenGL error 0x%04X\n", blad);
        wynik = 1;
    }
    if (v[2] <= 0 || v[3] <= 0 || roznica <= 12) {
        std::fprintf(stderr,
                     "klatka: the centre pixel (%d, %d, %d) of the %d x %d frame is "
                     "the background, no model drawn\n",
                     p[0], p[1], p[2], v[2], v[3]);
        wynik = 1;
    }
    if (wynik == 0)
        std::printf("klatka: one frame %d x %d, centre (%d, %d, %d)\n", v[2], v[3], p[0], p[1],
                    p[2]);
    Application->Shutdown();
    return wynik;
}
