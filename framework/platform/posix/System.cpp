// The decimal separator and the system's error texts from the POSIX locale of the environment,
// the process's environment and the files it reads, through the C library, and the program's
// file from Linux's /proc.
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/Backend.h"
#include "platform/Types.h"

namespace {

// Captions are UTF-8: a separator from a locale in another character set is not used.
bool IsUtf8(const char* text) {
    for (auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
        const int length = *p < 0x80             ? 1
                           : (*p & 0xE0) == 0xC0 ? 2
                           : (*p & 0xF0) == 0xE0 ? 3
                           : (*p & 0xF8) == 0xF0 ? 4
                                                 : 0;
        if (length == 0)
            return false;
        for (int i = 1; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80) // also stops at the terminating zero
                return false;
        p += length;
    }
    return true;
}

} // namespace

// LC_ALL, LC_NUMERIC, LANG, read through a locale object of our own: the process's C locale,
// which libraries format and parse numbers with, is left alone.
String backend::UserDecimalSeparator() {
    String result = ".";
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user != static_cast<locale_t>(0)) {
        const char* radix = nl_langinfo_l(RADIXCHAR, user);
        if (radix != nullptr && *radix != '\0' && IsUtf8(radix))
            result = radix;
        freelocale(user);
    }
    return result;
}

// LC_ALL, LC_MESSAGES, LANG for the language and LC_CTYPE for its character set, again through a
// locale object of our own.
String backend::ErrorText(int code) {
    String text;
    const locale_t user = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (user != static_cast<locale_t>(0)) {
        const char* translated = strerror_l(code, user);
        if (translated != nullptr && IsUtf8(translated))
            text = translated;
        freelocale(user);
    }
    return text.empty() ? String(strerror(code)) : text;
}

// The path's bytes are taken as they are, UTF-8 included.
std::FILE* backend::OpenForReading(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}

void backend::SetEnvironmentDefault(const char* name, const char* value) {
    setenv(name, value, 0); // 0: a value the user set stays
}

// From the kernel's link to the program's file: the name given on the command line may be
// relative or a link.
String backend::ExecutablePath() {
    // The link's length is not known beforehand; a path cannot exceed the kernel's limit.
    for (std::size_t size = 256; size <= 65536; size *= 2) {
        std::vector<char> path(size);
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return String();
        if (static_cast<std::size_t>(length) < path.size())
            return String(path.data(), static_cast<std::size_t>(length));
    }
    return String();
}
