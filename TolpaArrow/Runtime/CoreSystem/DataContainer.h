// The base of the records the save system keeps: a named data asset that writes and reads its own text.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class DataContainer {
 public:
  virtual ~DataContainer() = default;
  DataContainer(const DataContainer&) = delete;
  DataContainer& operator=(const DataContainer&) = delete;

  // Runs after the container's data was read, or found missing.
  virtual void OnDataLoaded() = 0;
  virtual void ResetDefault() {}

  // The container's saved text: its fields, then its readable properties, as the general JSON writer writes them.
  virtual std::string ToSavedText() const = 0;
  // Overwrites the saved fields present in `json` by field name; a bad value keeps the field as it is and is
  // noted in the lenient `report`.
  virtual void ReadSaved(const Platform::Json::Value& json, Platform::Json::ReadReport& report) = 0;
  // The same, straight from the saved text of a JSON object, for containers that can; false, with the container
  // reset, when the text must be read through its document.
  virtual bool ReadSavedText(std::string_view /*text*/, Platform::Json::Limits /*limits*/,
                             Platform::Json::ReadReport& /*report*/) {
    return false;
  }

  // The data asset's name, written under "name".
  const std::string& Name() const { return _name; }
  // Written under "hideFlags": a saved asset has none.
  int HideFlags() const { return 0; }

 protected:
  explicit DataContainer(std::string assetName) : _name(std::move(assetName)) {}

 private:
  std::string _name;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::DataContainer, "TolpaArrow.Runtime.CoreSystem", "DataContainer");
