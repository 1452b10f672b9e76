// Tweens: making tweens and sequences, and killing or finding them by target.
//
// `To` is the general form every shortcut is built on: a target held weakly, a getter and a setter
// on it, an end value (float, glm::vec2/3/4; colours are glm::vec4) and a duration in seconds.
// A shortcut for a new property is one line:
//
//   inline Tween TweenFieldOfView(Camera* camera, float end, float seconds) {
//     return Tweens::To(camera, [](Camera& c) { return c.FieldOfView(); },
//                       [](Camera& c, float v) { c.SetFieldOfView(v); }, end, seconds);
//   }
//
// A tween whose target dies ends silently (no update, completion or kill callbacks).
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/ValueTween.h"

namespace Engine {

class Tweens {
 public:
  template <typename T, typename Getter, typename Setter, TweenValue V>
  static Tween To(Ref<T> target, Getter getter, Setter setter, const V& end, float seconds) {
    static_assert(std::is_base_of_v<Object, T>, "a tween target is an engine object");
    auto core = std::make_shared<ValueTween<V>>(
        Ref<Object>(target), true, [target, getter]() -> V { return static_cast<V>(getter(*target.Get())); },
        [target, setter](const V& value) { setter(*target.Get(), value); }, end, seconds);
    return Register(core);
  }
  template <typename T, typename Getter, typename Setter, TweenValue V>
  static Tween To(T* target, Getter getter, Setter setter, const V& end, float seconds) {
    return To(Ref<T>(target), std::move(getter), std::move(setter), end, seconds);
  }

  // A free-standing value from `from` to `to`, handed to `onValue` at every step.
  template <TweenValue V>
  static Tween Value(const V& from, const V& to, float seconds,
                     std::type_identity_t<std::function<void(const V&)>> onValue) {
    return Value(Ref<Object>(), from, to, seconds, std::move(onValue));
  }
  // As above, ending silently when `owner` dies (and found by KillTarget on it).
  template <TweenValue V>
  static Tween Value(Ref<Object> owner, const V& from, const V& to, float seconds,
                     std::type_identity_t<std::function<void(const V&)>> onValue) {
    const bool owned = owner.Raw() != nullptr;
    auto core = std::make_shared<ValueTween<V>>(
        std::move(owner), owned, [from] { return from; },
        [onValue = std::move(onValue)](const V& value) {
          if (onValue) onValue(value);
        },
        to, seconds);
    return Register(core);
  }

  // Runs `callback` after `seconds` (game time unless `ignoreTimeScale`), never inside this call.
  static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);
  static Sequence NewSequence();

  static int KillTarget(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int ActiveCount();

 private:
  static Tween Register(const std::shared_ptr<TweenCore>& core);
};

}  // namespace Engine
