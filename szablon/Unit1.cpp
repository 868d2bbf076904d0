// The template form: the framework's properties set, the demo keys and lights, no model.
#include "Unit1.h"

TForm1* Form1 = nullptr;

const TFormResource<TForm1>& TForm1::Resource() {
    static const TFormResource<TForm1> zasob{UkladFormyDemo(), nullptr, &TForm1::FormKeyDown};
    return zasob;
}

void TForm1::Inicjuj() {
    UstawWlasciwosciDemo();
    SetCaption(TytulDemo());
}
