// Showing an exception that left a handler of the loop's.
#include "Guard.h"

#include "Dialogs.h"
#include "Exception.h"
#include "Report.h"

void ShowEscapedException(std::exception_ptr exception) noexcept {
    // The platform's own exceptions and the standard ones show their message; any other kind
    // shows an empty one.
    try {
        String message;
        try {
            std::rethrow_exception(exception);
        } catch (const Exception& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        ShowMessage(message);
    } catch (...) {
        // Showing it failed too (out of memory, most likely): a line on standard error is
        // all that is left.
        try {
            Report("an exception left a handler and could not be shown");
        } catch (...) {
        }
    }
}
