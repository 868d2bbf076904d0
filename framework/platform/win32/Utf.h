// Text across the boundary to the Windows API: our strings are UTF-8, the API's are UTF-16.
#pragma once

#include <string>

namespace win32 {

// Invalid UTF-8 becomes U+FFFD, so a broken text still shows rather than vanishing.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

} // namespace win32
