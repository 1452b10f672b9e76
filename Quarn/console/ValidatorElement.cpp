// The validator row's texts and colours.
#include "Quarn/console/ValidatorElement.h"

namespace Quarn {

void ValidatorElement::Set(const IValidator* validator) {
  if (!validator) return;
  _name = validator->Name();
  bool valid = false;
  try {
    valid = validator->IsValid();
  } catch (...) {
    _status = "Invalid";  // a check that fails counts as not passed
    _statusColor = InvalidColor;
    throw;
  }
  _status = valid ? "Valid" : "Invalid";
  _statusColor = ColorFor(valid, validator->Level());
}

Engine::Color ValidatorElement::ColorFor(bool valid, EValidatorLevel level) {
  if (valid) return ValidColor;
  switch (level) {
    case EValidatorLevel::None:
      return NoneColor;
    case EValidatorLevel::Warning:
      return WarningColor;
    default:
      return InvalidColor;
  }
}

}  // namespace Quarn
