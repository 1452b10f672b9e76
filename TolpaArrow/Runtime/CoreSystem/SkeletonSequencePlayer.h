// SkeletonSequencePlayer: plays a list of a puppet's animations one after another on track 0, looping the
// whole list, or raising OnSequenceCompleted at its end and then looping the last animation, or stopping
// (and optionally deactivating the element). An entry that cannot play is warned about once and skipped,
// so a sequence always reaches its end.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Puppet;
struct PuppetTrackEntry;
}  // namespace Engine

namespace TolpaArrow {

class SkeletonSequencePlayer : public Engine::Component {
 public:
  std::vector<std::string> skeletonAnimationNames;
  Engine::Ref<Engine::Puppet> skeletonAnimation;  // the element's own when unset
  bool playWhenActivated = false;
  bool loop = false;
  bool loopLastAnimation = true;
  bool disableOnComplete = false;
  float timeScale = 1;
  float fadeTransitionDuration = 0.25f;  // the puppet's cross-fade between animations
  int currentIndex = 0;
  bool isPlaying = false;
  Engine::Event<> OnSequenceCompleted;

  // From the first animation; nothing for an empty list.
  void PlaySequence();
  // No further steps; what is on screen keeps running.
  void Stop();
  void SetLoopLastAnimation(bool shouldLoop) { loopLastAnimation = shouldLoop; }
  void SetDisableOnComplete(bool shouldDisable) { disableOnComplete = shouldDisable; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Plays the entry at currentIndex, or the next one that can play; past the end, the sequence's end.
  void PlayCurrent();
  bool TryPlay(int index);
  void OnAnimationComplete(Engine::PuppetTrackEntry& entry);
  void ReachEnd();
  void WarnOnce(int index, const std::string& why);

  Engine::ScopedConnection _completion;
  std::weak_ptr<Engine::PuppetTrackEntry> _playing;
  std::set<int> _warned;
  bool _passPlayed = false;  // an entry played since the list last started from its first
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::SkeletonSequencePlayer, "TolpaArrow.Runtime.CoreSystem", "SkeletonSequencePlayer");
