// The entry of every Lumora program: read the command line, start the application, make the
// program's form, run the loop. Each program compiles this same file against its own Unit1.h.
#include "Unit1.h"
#include "WierszPolecen.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    const int wynik = CzytajWierszPolecen(argc, argv, ArgumentKlasy<TForm1>::Wskaz());
    if (wynik >= 0)
        return wynik;
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
        return 1;
    } catch (...) {
        Application->ShowException(Exception(""));
        return 1;
    }
    return 0; // the form is destroyed while the application shuts down, after this
}
