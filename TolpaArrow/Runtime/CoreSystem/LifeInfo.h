// The player's lives: the count, unlimited-life time and the regeneration timer, with their rules.
#pragma once

#include <tuple>

#include "Engine/Core/Event.h"
#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"

namespace TolpaArrow {

class LifeInfo {
 public:
  int life = Configurations::MAX_LIFE;  // 0 to MAX_LIFE
  int infiniteLifeTime = 0;             // seconds of unlimited lives left
  int regenLifeTimer = 0;               // seconds until the next life
  Engine::Event<const LifeInfo&> OnLifeChanged;  // not saved

  int Life() const { return life; }
  bool IsInfiniteLife() const { return infiniteLifeTime > 0; }

  // life + n, kept within 0..MAX_LIFE.
  void AddLife(int n);
  void SetLife(int n);
  // Ignored entirely while lives are unlimited.
  void RemoveLife(int n);
  void SetInfiniteLife(int time, bool isAdd);
  // One real second: unlimited time runs down, and below the cap a life comes every REGAIN_LIFE_INTERVAL.
  void UpdateLifeTimer();
  void Reset();
  void InvokeOnLifeChanged();
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::LifeInfo> {
  using T = TolpaArrow::LifeInfo;
  static constexpr auto members =
      std::make_tuple(Field("life", &T::life), Field("infiniteLifeTime", &T::infiniteLifeTime),
                      Field("regenLifeTimer", &T::regenLifeTimer), Property("Life", &T::Life),
                      Property("IsInfiniteLife", &T::IsInfiniteLife));
};
