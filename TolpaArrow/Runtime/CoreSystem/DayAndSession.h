// Counters of the days on which the game was played and of its starts.
#pragma once

#include <tuple>

#include "Engine/Core/Event.h"
#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/CoreSystem/EventCodec.h"

namespace TolpaArrow {

class DayAndSession {
 public:
  int dayCount = 0;
  int sessionCount = 0;
  // Saved as null: the record carries the callback's slot, never its subscribers.
  Engine::Event<> OnDayAndSessionChanged;

  // One more start; on the first start of a calendar day also one more day.
  void BeginSession(bool firstSessionInDay);
  void AddADay();
  void Reset();
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::DayAndSession> {
  using T = TolpaArrow::DayAndSession;
  static constexpr auto members =
      std::make_tuple(Field("dayCount", &T::dayCount), Field("sessionCount", &T::sessionCount),
                      Field("OnDayAndSessionChanged", &T::OnDayAndSessionChanged));
};
