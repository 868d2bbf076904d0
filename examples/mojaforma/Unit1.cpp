// The pyramid form.
#include "Unit1.h"

#include <GL/gl.h>

TForm1* Form1 = nullptr;

const TFormResource<TForm1>& TForm1::Resource() {
    static const TFormResource<TForm1> zasob{UkladFormyDemo()}; // TFormaDemo brings the keys
    return zasob;
}

void TForm1::Inicjuj() {
    UstawWlasciwosciDemo();
    SetKolorTla(0x00402010); // dark blue, so the unlit back shows against it
    SetTeksturowanie(false);
    Phi = 30;
    Theta = 20; // a little from above, so two sides and the apex face the camera
    SetCaption("Moja forma: ostrosłup");
}

void TForm1::RysujScene() {
    // The apex (0, 1, 0) over the base y = -1, |x| <= 1, |z| <= 1: every side rises by 2
    // over a run of 1, so its outward normal is (2, 1) / sqrt(5) in its own plane.
    const float a = 0.894427f, b = 0.447214f;
    struct Bok {
        float kolor[3], normalna[3], x0, z0, x1, z1;
    };
    const Bok boki[4] = {
        {{1, 0, 0}, {0, b, a}, -1, 1, 1, 1},    // front, red
        {{0, 1, 0}, {a, b, 0}, 1, 1, 1, -1},    // right, green
        {{0, 0, 1}, {0, b, -a}, 1, -1, -1, -1}, // back, blue
        {{1, 1, 0}, {-a, b, 0}, -1, -1, -1, 1}, // left, yellow
    };
    glBegin(GL_TRIANGLES);
    for (const Bok& bok : boki) {
        glColor3fv(bok.kolor);
        glNormal3fv(bok.normalna);
        glVertex3f(bok.x0, -1, bok.z0);
        glVertex3f(bok.x1, -1, bok.z1);
        glVertex3f(0, 1, 0);
    }
    glEnd();
    // The base, counter-clockwise seen from below.
    glBegin(GL_QUADS);
    glColor3f(1, 0, 1);
    glNormal3f(0, -1, 0);
    glVertex3f(-1, -1, -1);
    glVertex3f(1, -1, -1);
    glVertex3f(1, -1, 1);
    glVertex3f(-1, -1, 1);
    glEnd();
}
