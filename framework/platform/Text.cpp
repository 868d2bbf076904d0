// Numbers and file names as text: the captions' number format and the loader's extension test.
#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <langinfo.h>
#include <locale.h>

namespace {

constexpr int kSignificantDigits = 15;
// Fixed notation covers 0.00001 up to, not including, 10^15; beyond, an exponent.
constexpr int kMinFixedExponent = -5;
constexpr int kMaxFixedExponent = kSignificantDigits - 1;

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

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), read once through a
// locale object of our own: the process's C locale, which libraries format and parse numbers
// with, is left alone.
const String& DecimalSeparator() {
    // Never destroyed: numbers may still be formatted while the program exits.
    static const String* separator = new String([] {
        String result = ".";
        const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
        if (user != static_cast<locale_t>(0)) {
            const char* radix = nl_langinfo_l(RADIXCHAR, user);
            if (radix != nullptr && *radix != '\0' && IsUtf8(radix))
                result = radix;
            freelocale(user);
        }
        return result;
    }());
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
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                       std::chars_format::scientific, kSignificantDigits - 1);
    char* e = std::find(buf, written.ptr, 'e');
    String digits(1, buf[0]);
    digits.append(buf + 2, e);
    digits.erase(digits.find_last_not_of('0') + 1); // the leading digit is never 0
    const char* exponentText = e[1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(exponentText, written.ptr, exponent);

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
    const std::size_t slash = fileName.rfind('/');
    if (slash != String::npos && slash > dot)
        return "";
    return fileName.substr(dot);
}
