// Frame cost of szablon: the form's Rysuj() of its empty scene against an empty frame on the
// same context.
#include <cstdio>

#include "Unit1.h"
#include "frame_common.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    if (!bench::OpenDisplay())
        return 1;
    Application->CreateForm(Form1);
    Form1->Show(); // a hidden form draws no frame
    if (!bench::FormReady(Form1))
        return 1;

    Form1->Rysuj();
    const auto byForm = bench::ReadFrame();
    bench::EmptyFrame();
    if (bench::ReadFrame() != byForm) {
        std::fprintf(stderr, "bench: szablon's frame is not an empty frame\n");
        return 1;
    }

    return bench::RunFrames(argc, argv,
                            {{"szablon/empty", [] { bench::EmptyFrame(); }},
                             {"szablon/Rysuj", [] { Form1->Rysuj(); }}});
}
