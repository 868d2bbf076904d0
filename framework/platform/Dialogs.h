// Modal message boxes and the lines for the person using the program. Every box goes through
// one replaceable sink, and every line through another, so that tests can record the texts
// instead of blocking on a window or writing to standard error.
#pragma once

#include <functional>

#include "Types.h"

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_ICONINFORMATION = 0x40;

struct DialogRequest {
    String Text;
    String Caption; // empty for a simple message
    UINT Flags = MB_OK;
    HWND Owner = nullptr;
};

using DialogSink = std::function<void(const DialogRequest&)>;

// Installs a sink and returns the one it replaces. An empty sink restores the default, which
// shows a modal box and, where there is no display to show it on, writes to standard error.
DialogSink SetDialogSink(DialogSink sink);

// A simple modal message with an OK button; returns when it is closed.
void ShowMessage(const String& text);

using LineSink = std::function<void(const String& line)>;

// Installs a sink for the lines of WriteLine and ShowErrorLine and returns the one it replaces.
// An empty sink restores the default, standard error.
LineSink SetLineSink(LineSink sink);

// A line for the person using the program, on standard error.
void WriteLine(const String& line);

// A line as WriteLine writes it; where the program has none (a window program started from
// its icon, on a system that gives it none), in a simple message box as well.
void ShowErrorLine(const String& line);

// A modal message box with a caption, owned by a window; returns 1 (OK) when it is closed.
int MessageBox(HWND owner, const String& text, const String& caption, UINT flags);
