// The JSON text reader behind Json::Parse: one pass over the text, linear in its size however the document
// is shaped, building ordered documents.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonCursor.h"

namespace Platform::Json::Reader {

// The document of a whole RFC 8259 text (an optional UTF-8 byte order mark first); none, with `error` saying
// where and why, when the text is not JSON or nests more than `maxDepth` containers. Numbers read as
// nlohmann reads them (whole numbers as 64-bit integers while they fit, otherwise doubles; a number no double
// holds is an error), and a key repeated in one object keeps its first place and takes the last value.
std::optional<Value> Read(std::string_view text, int maxDepth, std::string* error);

}  // namespace Platform::Json::Reader
