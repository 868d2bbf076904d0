// UTF-8 and UTF-16 conversion with the system's converters.
#include "Utf.h"

#include <windows.h>

#include <climits>

namespace win32 {

// Both conversions ask the system twice, first for the length and then for the text, and give an
// empty string when the input is empty, longer than an int can count, or refused.
std::wstring Widen(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(utf8.size());
    // With the size passed explicitly, the count includes no terminator and embedded nulls are
    // converted like other characters.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

std::string Narrow(const std::wstring& utf16) {
    if (utf16.empty() || utf16.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(utf16.size());
    // Lengths differ between the encodings: U+00E9 is one unit here but two bytes in UTF-8. The
    // last two arguments must be null for CP_UTF8, or the call fails.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

} // namespace win32
