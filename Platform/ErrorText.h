// Texts of a caught failure for log lines: its message, and the thrown type where a stack trace would go.
#pragma once

#include <exception>
#include <string>

namespace Platform::ErrorText {

// what() of a standard exception; a fixed text for anything else.
std::string Message(const std::exception_ptr& error);
// C++ exceptions carry no stack, so the line names the thrown type instead ("(thrown std::runtime_error)").
std::string Trace(const std::exception_ptr& error);

}  // namespace Platform::ErrorText
