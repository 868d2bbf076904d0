// The modal box as an HTML dialog over the page (page.js). The box's loop runs until the dialog
// is closed, so the scene goes on behind it. The page's console is the program's standard error.
#include <emscripten.h>

#include <atomic>

#include "platform/Backend.h"
#include "platform/Types.h"

namespace {

// clang-format off
EM_JS(void, ShowDialog, (const char* caption, const char* text, std::atomic<bool>* closed), {
    Module.lumora.showBox(UTF8ToString(caption), UTF8ToString(text), closed);
});
EM_JS(void, DropDialog, (std::atomic<bool>* closed), { Module.lumora.dropBox(closed); });
// clang-format on

// The program's name, as the title of a box without a caption: the file's name.
String ProgramName() {
    const String path = backend::ExecutablePath();
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

// page.js: the dialog of the box whose flag is `closed` was closed.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_box_closed(std::atomic<bool>* closed) {
    *closed = true;
    backend::WakeLoop();
}

// The dialog of the box, known by the flag page.js tells when it is closed.
struct NativeBox {
    std::atomic<bool>* closed = nullptr;
};

// The dialog has no icon: the information box and the error box differ only by their texts.
NativeBox* backend::OpenBox(NativeWindow*, const String& text, const String& caption, bool,
                            std::atomic<bool>& closed) {
    const String title = caption.empty() ? ProgramName() : caption;
    ShowDialog(title.c_str(), text.c_str(), &closed);
    return new NativeBox{&closed};
}

bool backend::CloseBox(NativeBox* box) {
    // The loop is to end with the box still open.
    if (!*box->closed)
        DropDialog(box->closed);
    delete box;
    return true;
}

bool backend::HasStandardError() {
    return true;
}
