// Conversions between a remote or cached value text and a typed tunable value, both ways.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Platform/Json/Json.h"
#include "Platform/Log.h"

namespace TolpaArrow {

template <typename T>
concept RemoteValueType = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                          std::is_same_v<T, double> || std::is_same_v<T, std::string> || Platform::Json::Described<T>;

class RemoteValueText {
 public:
  // Remote texts are read with these limits before they reach the JSON reader.
  static constexpr std::size_t MAX_RECORD_BYTES = 64 * 1024;
  static constexpr int MAX_RECORD_DEPTH = 16;

  // bool: the words true and false in any letter case; int: a decimal 32-bit integer with optional sign;
  // float and double: a finite decimal number within the type's range (white space around any of these
  // is ignored); string: the text itself; records: a JSON object read field by field into a new record.
  // Nullopt with the reason in `error` otherwise.
  template <RemoteValueType T>
  static std::optional<T> Parse(std::string_view text, std::string* error = nullptr) {
    if constexpr (std::is_same_v<T, bool>) {
      return ParseBool(text, error);
    } else if constexpr (std::is_same_v<T, int>) {
      return ParseInt(text, error);
    } else if constexpr (std::is_floating_point_v<T>) {
      auto number = ParseDouble(text, error);
      if (!number) return std::nullopt;
      if constexpr (std::is_same_v<T, float>) {
        if (!Platform::Json::FitsFloat(*number)) {
          Fail(error, "The number '" + Shown(text) + "' is out of the range of a float.");
          return std::nullopt;
        }
      }
      return static_cast<T>(*number);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return std::string(text);
    } else {
      return ParseRecord<T>(text, error);
    }
  }

  // The text as T; a text that does not convert logs an exception line and gives T's zero value.
  template <RemoteValueType T>
  static T GetReturnValue(std::string_view text) {
    std::string error;
    if (auto value = Parse<T>(text, &error)) return std::move(*value);
    Platform::Log::Exception(error);
    return T{};
  }

  // The text a value is cached as: "True"/"False", decimal numbers, strings unchanged, records as compact
  // field-by-field JSON.
  template <RemoteValueType T>
  static std::string Print(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, int>) {
      return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return PrintNumber(static_cast<double>(value), std::is_same_v<T, float>);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value;
    } else {
      return Platform::Json::ToJson(value, Platform::Json::Flavour::FieldBased);
    }
  }

  // An outside text as it may appear in a log line: cut short, control characters masked.
  static std::string Shown(std::string_view text);

 private:
  static std::optional<bool> ParseBool(std::string_view text, std::string* error);
  static std::optional<int> ParseInt(std::string_view text, std::string* error);
  static std::optional<double> ParseDouble(std::string_view text, std::string* error);
  static std::optional<Platform::Json::Value> ParseObject(std::string_view text, std::string* error);
  static std::string PrintNumber(double value, bool single);
  static void Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
  }

  template <typename T>
  static std::optional<T> ParseRecord(std::string_view text, std::string* error) {
    const auto json = ParseObject(text, error);
    if (!json) return std::nullopt;
    T record{};
    Platform::Json::ReadReport report;
    if (!Platform::Json::Codec<T>::Decode(*json, record, Platform::Json::Flavour::FieldBased, report)) {
      Fail(error, "The text '" + Shown(text) + "' does not fit the record: " +
                      (report.problems.empty() ? std::string("unreadable") : report.problems.front()));
      return std::nullopt;
    }
    return record;
  }
};

}  // namespace TolpaArrow
