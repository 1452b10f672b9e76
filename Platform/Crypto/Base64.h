// Base64 in the standard alphabet with "=" padding and no line breaks, decoded strictly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Crypto/Bytes.h"

namespace Platform::Crypto {

std::string Base64Encode(const Bytes& bytes);

// Accepts only canonical text: a length that is a multiple of 4, alphabet characters, at most two
// "=" at the very end, and zero bits in the unused tail. Whitespace is refused. On failure answers
// nullopt and, when `error` is given, writes why.
std::optional<Bytes> Base64Decode(std::string_view text, std::string* error = nullptr);

}  // namespace Platform::Crypto
