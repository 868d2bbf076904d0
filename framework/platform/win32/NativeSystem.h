// What the Win32 backend asks the system outside windows and GL: error texts, the standard
// error, the program's name, the user's locale, the keyboard's modifiers, the screen. Internal
// to the platform layer; like every Native*.h it includes no Windows header and names nothing
// the public headers do.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace win32 {

// The system's text for an error code (a Win32 error or an HRESULT), in UTF-8 on one line, with
// the code.
std::string SystemErrorText(unsigned long code);
// The same for the calling thread's last error.
std::string LastErrorText();
// The executable's full path, empty when the system does not give it.
std::string ProgramPath();
// Whether the process has a standard error: a window program started from its icon has none.
bool HasStandardError();
// Sets an environment variable, for the CRT and the system alike, unless it is set already.
void SetEnvironmentDefault(const char* name, const char* value);
// The executable's file name without folder and extension ("kostka").
std::string ProgramName();
// The decimal separator of the user's locale settings.
std::string UserDecimalSeparator();

// The modifiers held as the message being processed was sent: bit 1 Shift, 2 Alt, 4 Ctrl.
std::uint8_t HeldModifiers();
// The mouse buttons held down now, as the message vocabulary's MK_LBUTTON, MK_RBUTTON and
// MK_MBUTTON bits (Win32's own values), after the user's left-handed swap.
std::uintptr_t HeldMouseButtons();

// The primary monitor's size in pixels.
int ScreenWidth();
int ScreenHeight();

// A C++ exception must not unwind through the system's own frames (a window procedure called
// from DispatchMessage, a timer procedure in a box's loop): it is kept in the backend's state and
// thrown again once the system call that ran the code has returned.
void KeepPendingException(std::exception_ptr exception);
void RethrowPendingException();

} // namespace win32
