// The byte buffer every crypto call takes and gives, and its conversions to text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Crypto {

using Bytes = std::vector<std::uint8_t>;

// The UTF-8 bytes of a text (no byte-order mark).
inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The bytes read back as UTF-8 text, unchanged: invalid sequences are kept as they are, not replaced.
inline std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Lower-case hexadecimal, two digits a byte; for diagnostics and test vectors, never for secrets in logs.
std::string ToHex(const Bytes& bytes);
// Hexadecimal text (either case, two digits a byte) back to bytes; nullopt when it is not such text.
std::optional<Bytes> FromHex(std::string_view text);

}  // namespace Platform::Crypto
