// Numbers and file names as text: the captions' number format, the loader's extension test, the
// system's reasons and the names messages show.
#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Backend.h"
#include "PlatformState.h"

namespace {

constexpr int kSignificantDigits = 15;
// Fixed notation covers 0.00001 up to, not including, 10^15; beyond, an exponent.
constexpr int kMinFixedExponent = -5;
constexpr int kMaxFixedExponent = kSignificantDigits - 1;

// Folder separators of this system's paths: the slash everywhere, and the system's own where
// it has another.
constexpr char kPathSeparators[] = {
    '/', static_cast<char>(std::filesystem::path::preferred_separator), '\0'};

// The user's, read once into the platform state, which is never destroyed: numbers may still
// be formatted while the program exits.
const String& DecimalSeparator() {
    std::optional<String>& separator = Platform().decimalSeparator;
    if (!separator)
        separator = backend::UserDecimalSeparator();
    return *separator;
}

} // namespace

String FloatToStr(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0"; // negative zero too

    // Correctly rounded to 15 digits and locale-independent: "d.dddddddddddddde-dd". The buffer
    // holds the longest, "d.dddddddddddddde-324", so the conversion cannot fail.
    char buf[32];
#if defined(__cpp_lib_to_chars)
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                              std::chars_format::scientific, kSignificantDigits - 1)
                    .ptr;
#else
    // A C++ library without floating-point to_chars (emscripten's libc++): the C library's
    // conversion, correctly rounded as well, in the C locale the process never leaves.
    char* end =
        buf + std::snprintf(buf, sizeof buf, "%.*e", kSignificantDigits - 1, std::fabs(value));
#endif
    char* e = std::find(buf, end, 'e');
    String digits(1, buf[0]);
    digits.append(buf + 2, e);
    digits.erase(digits.find_last_not_of('0') + 1); // the leading digit is never 0
    const char* exponentText = e[1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);

    String text = value < 0 ? "-" : "";
    const String& separator = DecimalSeparator();
    if (exponent < kMinFixedExponent || exponent > kMaxFixedExponent) {
        text += digits[0];
        if (digits.size() > 1)
            text += separator + digits.substr(1);
        text += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        text += '0' + separator + String(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits)
            text += digits + String(integerDigits - digits.size(), '0');
        else
            text += digits.substr(0, integerDigits) + separator + digits.substr(integerDigits);
    }
    return text;
}

String IntToStr(long long value) {
    return std::to_string(value);
}

String ExtractFileExt(const String& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == String::npos)
        return "";
    const std::size_t slash = fileName.find_last_of(kPathSeparators);
    if (slash != String::npos && slash > dot)
        return "";
    return fileName.substr(dot);
}

String SysErrorMessage(int code) {
    return backend::ErrorText(code);
}

String EscapeControls(const String& text) {
    String shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        }
    }
    return shown;
}

String ShownPath(const String& path) {
    return EscapeControls(std::filesystem::u8path(path).make_preferred().u8string());
}
