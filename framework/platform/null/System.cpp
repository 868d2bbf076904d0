// The help box's line on what the program runs on.
#include "platform/Backend.h"

std::string backend::Description() {
    return "Lumora bez ekranu: OpenGL poza ekranem na EGL Mesy";
}
