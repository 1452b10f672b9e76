// Failure texts; the thrown type is found through the ABI's demangler, for diagnostics only.
#include "Platform/ErrorText.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

namespace Platform::ErrorText {
namespace {

// Turns a caught exception into log text: Message gives what it says, Trace names its type. Both
// rethrow the pointer inside a local try to reach the exception, and answer a null pointer
// beforehand because it must not be rethrown. A type name that cannot be demangled is used as it
// is.
std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

std::string Message(const std::exception_ptr& error) {
  if (!error) return "no failure";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "a failure that is not a standard exception";
  }
}

std::string Trace(const std::exception_ptr& error) {
  if (!error) return {};
  const std::type_info* type = nullptr;
  try {
    std::rethrow_exception(error);
  } catch (...) {
    // Has to be asked inside the handler; once it is left, this exception is no longer the current
    // one.
    type = abi::__cxa_current_exception_type();
  }
  return "(thrown " + (type ? Demangle(type->name()) : std::string("unknown type")) + ")";
}

}  // namespace Platform::ErrorText
