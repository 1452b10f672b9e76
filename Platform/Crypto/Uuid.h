// Random identifiers in the standard 36-character form of a version-4 UUID (8-4-4-4-12 lower-case hex).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Crypto {

// A new id from the secure generator; nullopt (with the reason in `error`) when the generator fails.
std::optional<std::string> NewUuid(std::string* error = nullptr);
// Whether the text has that form (either letter case).
bool IsUuid(std::string_view text);

}  // namespace Platform::Crypto
