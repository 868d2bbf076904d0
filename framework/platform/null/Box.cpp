// No box: the display is never visible, so the portable layer writes each box's text to standard
// error instead and never asks for one here.
#include "platform/Backend.h"

NativeBox* backend::OpenBox(NativeWindow*, const std::string&, const std::string&, bool,
                            std::atomic<bool>&) {
    return nullptr;
}

bool backend::CloseBox(NativeBox*) {
    return false;
}

// A program without a display is started from a terminal or a test, which reads it.
bool backend::HasStandardError() {
    return true;
}
