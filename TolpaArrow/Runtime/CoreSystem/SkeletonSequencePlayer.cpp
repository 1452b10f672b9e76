// SkeletonSequencePlayer: the steps through the list and its end.
#include "TolpaArrow/Runtime/CoreSystem/SkeletonSequencePlayer.h"

#include <exception>

#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Platform/Format.h"

namespace TolpaArrow {

// Steps through a list of animation names, driven by the puppet's complete event. PlaySequence
// resets the index and PlayCurrent starts the first playable entry from there; when that entry
// completes, the index moves on and PlayCurrent runs again, until ReachEnd restarts the list,
// repeats the last animation or stops. The index, one event connection and a weak reference to the
// started entry carry the state between events. The fade time reaches the puppet only in Awake, so
// a later change to the field has no effect here.
void SkeletonSequencePlayer::Awake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<Engine::Puppet>();
  if (Engine::Puppet* puppet = skeletonAnimation.Get(); puppet && puppet->State()) {
    puppet->State()->defaultMix = fadeTransitionDuration;
  }
}

void SkeletonSequencePlayer::OnEnable() {
  if (playWhenActivated) PlaySequence();
}

void SkeletonSequencePlayer::OnDisable() { Stop(); }

// A call during playback starts over from the first entry. An empty list returns before any state
// changes.
void SkeletonSequencePlayer::PlaySequence() {
  if (skeletonAnimationNames.empty()) return;
  currentIndex = 0;
  isPlaying = true;
  _passPlayed = false;
  PlayCurrent();
}

// Dropping the connection is what ends the sequence: without the complete event nothing advances
// the index.
void SkeletonSequencePlayer::Stop() {
  isPlaying = false;
  _completion.Disconnect();
  _playing.reset();
}

void SkeletonSequencePlayer::WarnOnce(int index, const std::string& why) {
  // Keyed by index and never cleared, so replaying or looping the list does not repeat a warning.
  if (!_warned.insert(index).second) return;
  Engine::Debug::LogWarning(Platform::Format("SkeletonSequencePlayer: entry {0} {1}; skipped", index, why), this);
}

bool SkeletonSequencePlayer::TryPlay(int index) {
  const std::string& name = skeletonAnimationNames[static_cast<std::size_t>(index)];
  Engine::Puppet* puppet = skeletonAnimation.Get();
  if (name.empty()) {
    WarnOnce(index, "has no animation name");
    return false;
  }
  if (!puppet || !puppet->State()) {
    WarnOnce(index, "has no skeleton graphic to play on");
    return false;
  }
  // Subscribed once: a second subscription replaces the first.
  _completion = puppet->State()->complete.Connect([self = Engine::Ref<SkeletonSequencePlayer>(this)](Engine::PuppetTrackEntry& entry) {
    if (SkeletonSequencePlayer* player = self.Get()) player->OnAnimationComplete(entry);
  });
  auto entry = puppet->State()->SetAnimation(0, name, false);
  if (!entry) {
    _completion.Disconnect();
    WarnOnce(index, "names no animation of the puppet (\"" + name + "\")");
    return false;
  }
  entry->timeScale = timeScale;
  _playing = entry;
  _passPlayed = true;
  return true;
}

void SkeletonSequencePlayer::PlayCurrent() {
  const int count = static_cast<int>(skeletonAnimationNames.size());
  // With three entries and the second unnamed, the end of entry 0 sets the index to 1, TryPlay(1)
  // fails, and the loop goes on to start entry 2.
  for (; currentIndex >= 0 && currentIndex < count; ++currentIndex) {
    if (TryPlay(currentIndex)) return;
  }
  ReachEnd();
}

void SkeletonSequencePlayer::OnAnimationComplete(Engine::PuppetTrackEntry& entry) {
  // Only the entry this player started moves it on (another track's animation, or one set by someone
  // else, does not).
  if (_playing.lock().get() != &entry) return;
  try {
    // The old connection and entry go before PlayCurrent, which stores new ones in the same
    // members; clearing them afterwards would cut off the next step.
    _completion.Disconnect();
    _playing.reset();
    ++currentIndex;
    PlayCurrent();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void SkeletonSequencePlayer::ReachEnd() {
  if (loop) {
    if (!_passPlayed) {  // nothing in the list can play: looping would never end
      isPlaying = false;
      return;
    }
    currentIndex = 0;
    // Cleared before the new pass: if nothing plays this time, PlayCurrent returns to ReachEnd,
    // which then stops instead of recursing without end.
    _passPlayed = false;
    PlayCurrent();
    return;
  }
  OnSequenceCompleted.InvokeSafe();
  if (!isPlaying) return;  // a listener stopped it
  if (loopLastAnimation && !skeletonAnimationNames.empty()) {
    currentIndex = static_cast<int>(skeletonAnimationNames.size()) - 1;
    const std::string& last = skeletonAnimationNames.back();
    Engine::Puppet* puppet = skeletonAnimation.Get();
    _completion.Disconnect();
    if (!last.empty() && puppet && puppet->State()) {
      // While the last animation loops, isPlaying stays true and disableOnComplete is not applied.
      if (auto entry = puppet->State()->SetAnimation(0, last, true)) {
        entry->timeScale = timeScale;
        return;  // playing on, looped
      }
    }
  }
  isPlaying = false;
  if (disableOnComplete) GetNode()->SetActive(false);
}

}  // namespace TolpaArrow
