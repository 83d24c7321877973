// The silent abort: stops the current user action after its message was
// shown; the application's exception handler swallows it without a word.
#pragma once

#include <exception>

class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }
