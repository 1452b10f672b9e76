// One remote value as a look-up answers it: its text and where the text came from.
#pragma once

#include <string>

namespace Platform::Sdk::Analytics {

// Static: the key is not defined by the activated values, and the text is empty.
enum class EValueSource { Static, Remote };

struct RemoteValue {
  std::string text;
  EValueSource source = EValueSource::Static;
};

}  // namespace Platform::Sdk::Analytics
