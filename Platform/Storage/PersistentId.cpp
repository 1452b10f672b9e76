// Persistent random identifiers.
#include "Platform/Storage/PersistentId.h"

#include <algorithm>
#include <cctype>

#include "Platform/Crypto/Crypto.h"
#include "Platform/Log.h"
#include "Platform/Storage/Files.h"

namespace Platform {
namespace {

// Capital hex digits fail here, so an id stored in capitals is replaced by a new one.
bool IsId(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
           return std::isdigit(c) || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::string LoadOrCreatePersistentId(const std::filesystem::path& file) {
  if (auto stored = ReadTextFile(file, nullptr, 1024)) {
    // The id is written with a newline at its end, which must go before the length check for
    // exactly 32 characters.
    std::string text = *stored;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (IsId(text)) return text;
    Log::Error("Stored id in '" + file.string() + "' is not valid; making a new one");
  }
  // Each byte becomes two hex digits, so 16 bytes give the 32 that IsId asks for.
  auto bytes = Crypto::RandomBytes(16);
  if (!bytes) {
    Log::Error("No random source for a new id");
    // Returned without being written, so the next run tries for a random id again.
    return std::string(32, '0');
  }
  const std::string id = Crypto::ToHex(*bytes);
  std::string error;
  if (!WriteTextFileAtomic(file, id + "\n", &error)) Log::Error("Could not store id in '" + file.string() + "': " + error);
  return id;
}

}  // namespace Platform
