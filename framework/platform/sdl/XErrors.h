// X errors reported instead of ending the process. Internal to the platform layer.
#pragma once

// Xlib's default error handler ends the process on any X error. The ones a program meets are
// requests that reach a window another connection has just destroyed (SDL's message boxes
// live on connections of their own); they are reported on standard error and ignored.
void ReportXErrorsInsteadOfExiting();
