// One category panel of the console: the category's title, then a row per field, a dump row per object
// field and a button per button record, read from the category once per drawing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Quarn/console/DebuggerElementField.h"
#include "Quarn/console/IDebuggerCategory.h"

namespace Quarn {

class DebuggerCategoryGroup {
 public:
  struct ButtonRow {
    std::string label;
    std::function<void()> action;  // may be empty
  };
  using Row = std::variant<DebuggerElementField, ButtonRow>;

  // Stores the category and draws the panel.
  void Set(std::shared_ptr<IDebuggerCategory> category);
  // Title, then the rows from Fields, ObjectFields and Buttons, each read once. What the category throws
  // goes to the caller, and the rows made before stay.
  void DrawDebugger();
  void ClearDynamicElements() { _dynamicElements.clear(); }

  const std::string& Title() const { return _title; }
  // Every row this panel made, in order.
  const std::vector<Row>& Rows() const { return _dynamicElements; }
  const IDebuggerCategory* Category() const { return _category.get(); }
  // The full name of the category's class ("Quarn.Attribution.AttributionDebugger"), as far as it is known.
  std::string CategoryTypeName() const;

 private:
  std::shared_ptr<IDebuggerCategory> _category;
  std::string _title;
  std::vector<Row> _dynamicElements;
};

}  // namespace Quarn
