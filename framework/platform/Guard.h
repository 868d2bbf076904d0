// The loop's guard around the handlers it runs (a delivered message, a fired timer): an
// exception a handler lets out is shown, as Application->ShowException shows it, and the loop
// goes on with the next message. Internal to the platform layer.
#pragma once

#include <exception>
#include <utility>

// Shows the exception in flight; never throws.
void ShowEscapedException(std::exception_ptr exception) noexcept;

template <class Handler> void RunGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowEscapedException(std::current_exception());
    }
}
