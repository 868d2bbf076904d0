// The exception the platform throws, with its message in Polish for the person at the screen.
#pragma once

#include <exception>
#include <utility>

#include "Types.h"

class Exception : public std::exception {
  public:
    explicit Exception(String message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const String& Message() const { return message_; }

  private:
    String message_;
};
