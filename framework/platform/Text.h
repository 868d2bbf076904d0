// Numbers to text, file-name helpers and the system's reasons, as the framework's captions,
// loader and messages use them.
#pragma once

#include "Types.h"

// General format with 15 significant digits and no trailing zeros (12.1f gives
// "12.1000003814697"); the decimal separator is the user's, from the environment's locale,
// while the process's own C locale is left alone. Magnitudes below 0.00001 and from 10^15 on
// use an exponent ("1.5E-7", "1E15"); NaN and the infinities are "NAN", "INF" and "-INF".
String FloatToStr(double value);

String IntToStr(long long value);

// The extension from the last dot of the file name, dot included, case kept; empty when the
// name has no dot after its last path separator.
String ExtractFileExt(const String& fileName);

// The system's reason for the error number `code` (an errno value): in the user's language
// where the system has it in UTF-8, else in English.
String SysErrorMessage(int code);

// A text as a one-line message shows it: control characters (a line break, a tab, ...) as \n,
// \r, \t or \xHH; everything else, UTF-8 included, as it is.
String EscapeControls(const String& text);
// A path as a message shows it: with the system's own folder separators, and its control
// characters escaped as EscapeControls does.
String ShownPath(const String& path);
