// What the Win32 backend's other files ask the system outside windows and GL: error texts, the
// program's name, the keyboard's modifiers, and the exception that waits to cross back out of
// the system's frames. Internal to the platform layer; like every header of the backend it includes
// no Windows header and names nothing the public headers do.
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
// The executable's file name without folder and extension ("kostka").
std::string ProgramName();

// The modifiers held as the message being processed was sent: bit 1 Shift, 2 Alt, 4 Ctrl.
std::uint8_t HeldModifiers();

// A C++ exception must not unwind through the system's own frames (a window procedure called
// from DispatchMessage, a timer procedure in a box's loop): it is kept in the backend's state and
// thrown again once the system call that ran the code has returned.
void KeepPendingException(std::exception_ptr exception);
void RethrowPendingException();

} // namespace win32
