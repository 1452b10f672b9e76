// Making, checking and storing the installation id.
#include "Platform/Sdk/Analytics/InstallationId.h"

#include <chrono>
#include <system_error>

#include "Platform/Crypto/Uuid.h"
#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Storage/Files.h"

namespace Platform::Sdk::Analytics {
namespace {

constexpr std::size_t STORED_LIMIT = 4096;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Keeps a bad file for whoever wants to look at it, under a name no later run reuses.
bool MoveAside(const std::filesystem::path& file, std::string* error) {
  const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  auto aside = file;
  aside += Format(".invalid-{0}", stamp);
  std::error_code code;
  std::filesystem::rename(file, aside, code);
  if (code) {
    SetError(error, Format("Cannot move the unreadable installation id file {0} aside: {1}", file.string(), code.message()));
    return false;
  }
  Log::Warning(Format("Installation id file {0} held no valid id; kept as {1} and replaced", file.string(),
                      aside.filename().string()));
  return true;
}

}  // namespace

std::optional<std::string> InstallationId::Make(std::string* error) { return Crypto::NewUuid(error); }

bool InstallationId::IsValid(std::string_view text) { return Crypto::IsUuid(text); }

std::optional<std::string> InstallationId::LoadOrCreate(const std::filesystem::path& folder, std::string* error) {
  const auto file = folder / FILE_NAME;
  std::error_code code;
  if (std::filesystem::exists(file, code)) {
    const auto size = std::filesystem::file_size(file, code);
    const bool oversized = !code && size > STORED_LIMIT;
    if (!oversized) {
      std::string readError;
      auto text = ReadTextFile(file, &readError, STORED_LIMIT);
      // A file that cannot be read may hold a good id that is merely out of reach: it is left alone.
      if (!text) {
        SetError(error, readError);
        return std::nullopt;
      }
      if (IsValid(Trimmed(*text))) return std::string(Trimmed(*text));
    }
    if (!MoveAside(file, error)) return std::nullopt;
  }
  auto id = Make(error);
  if (!id) return std::nullopt;
  std::string writeError;
  if (!WriteTextFileAtomic(file, *id + "\n", &writeError)) {
    SetError(error, writeError);
    return std::nullopt;
  }
  return id;
}

}  // namespace Platform::Sdk::Analytics
