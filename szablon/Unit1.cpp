// The template form: the framework's properties set, the demo keys and lights, no model.
#include "Unit1.h"

TForm1* Form1 = nullptr;

const TFormResource<TForm1>& TForm1::Resource() {
    // The demo window, 870 x 500, with the demo keys; a TFormLayout of your own gives another
    // size and place.
    static const TFormResource<TForm1> zasob{UkladFormyDemo()};
    return zasob;
}

void TForm1::Inicjuj() {
    UstawWlasciwosciDemo();
    SetCaption(TytulDemo());
}
