// The category panel's rows.
#include "Quarn/console/DebuggerCategoryGroup.h"

#include <utility>

#include "Platform/Reflection/TypeRegistry.h"
#include "Quarn/console/ClassUtility.h"
#include "Quarn/console/SecretRedaction.h"

namespace Quarn {
namespace {

// Turns one category's data into display rows: fields first, then object dumps, then buttons.
// Setting a category redraws at once, and a redraw empties the row list before reading the
// category, so rows are replaced rather than added. Field values and dumps both pass a check on
// their name that redacts secrets; an absent value stays absent, so its row shows the null text.
std::optional<std::string> Shown(const std::string& name, std::optional<std::string> value) {
  if (value && SecretRedaction::IsSecretName(name)) return SecretRedaction::Redact(*value);
  return value;
}

}  // namespace

void DebuggerCategoryGroup::Set(std::shared_ptr<IDebuggerCategory> category) {
  _category = std::move(category);
  DrawDebugger();
}

void DebuggerCategoryGroup::DrawDebugger() {
  if (!_category) return;
  _title = _category->Name();
  ClearDynamicElements();
  for (auto& field : _category->Fields()) {
    DebuggerElementField row;
    // The row receives the already redacted text, so its click dialog cannot show more than the
    // row may.
    row.Set(field.Name, Shown(field.Name, std::move(field.Value)));
    _dynamicElements.emplace_back(std::move(row));
  }
  for (const auto& field : _category->ObjectFields()) {
    DebuggerElementField row;
    // A secret name redacts the whole dump, not single lines in it.
    row.Set(field.Name, Shown(field.Name, ClassUtility::GetStringDebugData(field.View())));
    _dynamicElements.emplace_back(std::move(row));
  }
  for (auto& button : _category->Buttons()) {
    _dynamicElements.emplace_back(ButtonRow{std::move(button.Name), std::move(button.Action)});
  }
}

std::string DebuggerCategoryGroup::CategoryTypeName() const {
  if (!_category) return "null";
  // typeid on a reference to a polymorphic object gives the deriving class, which is what the
  // registry is searched for.
  const IDebuggerCategory& category = *_category;
  const auto* info = Platform::Reflection::TypeRegistry::Find(typeid(category));
  return info ? info->fullName : _category->Name();
}

}  // namespace Quarn
