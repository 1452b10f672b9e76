// A listener's pair of handlers for one event record type: with the record, and without arguments.
#pragma once

#include "Quarn/ActionList.h"

namespace Quarn {

template <typename T>
class IEventBinding {
 public:
  virtual ~IEventBinding() = default;
  virtual const ActionList<T>& OnEvent() const = 0;
  virtual void SetOnEvent(ActionList<T> onEvent) = 0;
  virtual const ActionList<>& OnEventNoArgs() const = 0;
  virtual void SetOnEventNoArgs(ActionList<> onEventNoArgs) = 0;
};

}  // namespace Quarn
