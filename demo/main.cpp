// The entry of both programs: start the application, make the program's form, run the loop.
// Each program compiles this same file against its own Unit1.h.
#include "Unit1.h"
#include "platform/Application.h"

int main() {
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
