// The one tween manager: owns every running tween and steps them at the frame loop's tween phase.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Tween/TweenCore.h"

namespace Engine {

class Object;

class TweenManager {
 public:
  // The live manager, created on first use; Reset() drops every tween without callbacks
  // (registered with the static-state hub).
  static TweenManager& Get();
  static bool Exists();
  static void Reset();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes a new tween; it first moves on the next tween step, never inside this call.
  void Add(std::shared_ptr<TweenCore> tween);

  // One step: game-time tweens by `gameDelta`, real-time ones by `realDelta`, in the order they
  // were made, so the later of two tweens on one property wins. Tweens made meanwhile wait.
  void Tick(double gameDelta, double realDelta);

  // Ends a tween: at its end state with its completion when `complete`, else where it stands.
  void Kill(const std::shared_ptr<TweenCore>& tween, bool complete);
  // Kills every tween (and linked sequence) on the target; answers how many.
  int KillTarget(const Object* target, bool complete);
  void KillAll(bool complete);
  bool IsTweening(const Object* target) const;
  // Running top-level tweens and sequences.
  int ActiveCount() const;

 private:
  TweenManager() = default;
  void EnsureHook();
  void Finish(TweenCore& tween, bool complete);
  static bool Live(const TweenCore& tween) { return !tween.finished && !tween.killed && !tween.nested; }

  std::vector<std::shared_ptr<TweenCore>> _tweens;
  std::weak_ptr<int> _hookToken;  // lives as long as the runtime holding our frame hook
  int _hookId = 0;
};

}  // namespace Engine
