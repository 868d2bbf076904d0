// Frame cost of kostka: the form's Rysuj() against the same GL calls for the same scene in one
// plain function on the same context, and both against an empty frame. Run it from a folder
// that holds tekstura1..3.bmp.
#include <GL/gl.h>

#include <cstdio>

#include "Unit1.h"
#include "floor_scene.h"
#include "frame_common.h"
#include "platform/Application.h"

namespace {

// A view that shows three faces, so all three textures are sampled.
constexpr float kPhi = 35, kTheta = 25;

// The textured lit cube in plain GL calls: what the framework's frame and kostka's scene come
// to with the demo's settings (black background, no room, no axes, texturing on).
void ReferenceFrame(const unsigned int textures[3], float r, float phi, float theta) {
    FloorView view;
    view.distance = r;
    view.phi = phi;
    view.theta = theta;
    DrawFloorFrame(view, textures);
    bench::SwapCurrentWindow();
}

bool TexturesLoaded(const unsigned int textures[3]) {
    for (int t = 0; t < 3; ++t) {
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D, textures[t]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        if (width <= 0) {
            std::fprintf(stderr, "bench: texture %d has no image (is tekstura%d.bmp here?)\n",
                         t + 1, t + 1);
            return false;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!bench::OpenDisplay())
        return 1;
    Application->CreateForm(Form1);
    Form1->Show(); // a hidden form draws no frame
    if (!bench::FormReady(Form1) || !TexturesLoaded(Form1->Tekstury))
        return 1;
    // The spin's timer never fires here: there is no message loop.
    Form1->Phi = kPhi;
    Form1->Theta = kTheta;

    Form1->Rysuj();
    const auto byForm = bench::ReadFrame();
    ReferenceFrame(Form1->Tekstury, Form1->R, kPhi, kTheta);
    const auto byReference = bench::ReadFrame();
    if (byForm != byReference) {
        std::fprintf(stderr, "bench: the reference frame differs from kostka's\n");
        return 1;
    }
    bench::EmptyFrame();
    if (bench::ReadFrame() == byForm) {
        std::fprintf(stderr, "bench: kostka's frame shows no cube\n");
        return 1;
    }

    return bench::RunFrames(
        argc, argv,
        {{"kostka/empty", [] { bench::EmptyFrame(); }},
         {"kostka/reference", [] { ReferenceFrame(Form1->Tekstury, Form1->R, kPhi, kTheta); }},
         {"kostka/Rysuj", [] { Form1->Rysuj(); }}});
}
