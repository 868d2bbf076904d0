// The program's process in the page: its file is named after the page, its environment and
// files are emscripten's (the files preloaded into /data), its locale the browser's; and the
// help box's line on what it runs on.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Backend.h"

namespace {

// clang-format off
// The decimal separator of the browser's language ("," for pl-PL), as a string of its own.
EM_JS(char*, BrowserDecimalSeparator, (), {
    var parts = new Intl.NumberFormat().formatToParts(1.5);
    var decimal = parts.find(function(p) { return p.type === "decimal"; });
    var text = decimal ? decimal.value : ".";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// The program's name, its page's (page.js).
EM_JS(char*, PageName, (), {
    var text = Module.lumora.programName();
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

std::string Taken(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

} // namespace

std::string backend::Description() {
    return "Lumora w przeglądarce: WebGL 2 na WebAssembly";
}

std::string backend::UserDecimalSeparator() {
    const std::string separator = Taken(BrowserDecimalSeparator());
    return separator.empty() ? "." : separator;
}

// The program lies where its files are: /data, the folder it starts in.
std::string backend::ExecutablePath() {
    return "/data/" + Taken(PageName());
}

void backend::SetEnvironmentDefault(const char* name, const char* value) {
    setenv(name, value, 0); // 0: a value already set stays
}

std::string backend::ErrorText(int code) {
    return std::strerror(code);
}

std::FILE* backend::OpenForReading(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}
