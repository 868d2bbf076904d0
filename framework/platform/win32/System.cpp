// Error texts, the program's name and path, the help box's line, the standard error's presence,
// the environment, the locale, the keyboard's modifiers and files by their UTF-8 paths, and the
// exception that waits to cross back out of the system's frames.
#include "System.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "State.h"
#include "Utf.h"
#include "platform/Backend.h"

namespace win32 {

std::string SystemErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // One line: the system's texts may run over several, each ended by CR LF.
    std::wstring message;
    for (DWORD i = 0; text && i < length; ++i) {
        const bool lineEnd = text[i] == L'\r' || text[i] == L'\n';
        if (!lineEnd)
            message += text[i];
        else if (!message.empty() && message.back() != L' ')
            message += L' ';
    }
    if (text)
        LocalFree(text);
    while (!message.empty() && (message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    char number[16];
    std::snprintf(number, sizeof number, "0x%08lX", code);
    return message.empty() ? std::string("error ") + number : Narrow(message) + " (" + number + ")";
}

std::string LastErrorText() {
    return SystemErrorText(GetLastError());
}

namespace {

// The executable's full name; GetModuleFileNameW cuts a name that does not fit, so the buffer
// grows up to the longest path the system has.
std::wstring ModulePath() {
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::wstring path(size, L'\0');
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0)
            return std::wstring();
        if (length < size) {
            path.resize(length);
            return path;
        }
    }
    return std::wstring();
}

} // namespace

std::string ProgramName() {
    std::wstring name = ModulePath();
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return name.empty() ? "lumora" : Narrow(name);
}

std::uint8_t HeldModifiers() {
    auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return static_cast<std::uint8_t>((held(VK_SHIFT) ? 1 : 0) | (held(VK_MENU) ? 2 : 0) |
                                     (held(VK_CONTROL) ? 4 : 0));
}

void KeepPendingException(std::exception_ptr exception) {
    // The first one wins: it is what went wrong; later ones are its consequences.
    std::exception_ptr& pending = TheBackend().pendingException;
    if (!pending)
        pending = std::move(exception);
}

void RethrowPendingException() {
    if (std::exception_ptr pending = std::exchange(TheBackend().pendingException, nullptr))
        std::rethrow_exception(pending);
}

} // namespace win32

std::string backend::ExecutablePath() {
    return win32::Narrow(win32::ModulePath());
}

bool backend::HasStandardError() {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    return error != nullptr && error != INVALID_HANDLE_VALUE;
}

void backend::SetEnvironmentDefault(const char* name, const char* value) {
    // A DLL may read its settings through its own CRT or through the system: _putenv_s sets
    // both, and either may already hold the user's value.
    if (std::getenv(name) == nullptr && GetEnvironmentVariableA(name, nullptr, 0) == 0)
        _putenv_s(name, value);
}

std::string backend::UserDecimalSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1)
        return ".";
    return win32::Narrow(separator);
}

// The C runtime's texts, in English: the system's own are for its error codes, not errno's.
std::string backend::ErrorText(int code) {
    return std::strerror(code);
}

std::FILE* backend::OpenForReading(const std::string& path) {
    return _wfopen(win32::Widen(path).c_str(), L"rb");
}

std::string backend::Description() {
    return "Lumora dla Windows: okna OpenGL na Win32 i WGL";
}
