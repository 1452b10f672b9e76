// PuppetTrackEntry: one animation playing (or queued) on a track, with its own time and events.
#pragma once

#include <memory>
#include <string>

#include "Engine/Animation/PuppetData.h"
#include "Engine/Core/Event.h"

namespace Engine {

struct PuppetTrackEntry {
  int track = 0;
  std::string animation;
  std::shared_ptr<const PuppetData> data;  // keeps the clip alive while the entry is held
  const PuppetClip* clip = nullptr;
  bool loop = false;
  float timeScale = 1;
  float trackTime = 0;    // seconds since it started, scaled by its time scale
  float mixDuration = 0;  // cross-fade from the entry it replaced
  float mixTime = 0;
  float delay = 0;        // queued entries: seconds after the one before completes
  float startAt = 0;      // queued entries: the track time of the one before at which this starts
  bool applied = false;   // shown at least once (only then is it faded out when replaced)
  bool ended = false;
  std::shared_ptr<PuppetTrackEntry> mixingFrom;
  std::shared_ptr<PuppetTrackEntry> next;

  // Raised on the state's update after the fact, never inside the call that caused it.
  Event<PuppetTrackEntry&> start;
  Event<PuppetTrackEntry&> end;       // replaced (after its fade), cleared or ended
  Event<PuppetTrackEntry&> complete;  // reached the end of its clip (each loop, when looping)

  float Duration() const { return clip ? clip->duration : 0; }
  // Time inside the clip.
  float AnimationTime() const;
};

}  // namespace Engine
