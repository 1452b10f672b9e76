// PuppetState: named animations on numbered tracks, with time scales, cross-fades and events.
//
// The playback model alone: Update moves time and raises events, Apply writes the pose. Higher
// tracks are applied over lower ones, bone channel by bone channel.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Animation/PuppetData.h"
#include "Engine/Animation/PuppetTrackEntry.h"
#include "Engine/Core/Event.h"

namespace Engine {

class PuppetState {
 public:
  static constexpr int MAX_TRACKS = 16;

  explicit PuppetState(std::shared_ptr<const PuppetData> data);

  // Scales every track's time.
  float timeScale = 1;
  // Cross-fade given to each new entry that replaces a shown one (0: a cut).
  float defaultMix = 0;

  // Replaces what the track plays (dropping anything queued). Null, after logging, for an unknown
  // animation or track.
  std::shared_ptr<PuppetTrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Queues after the last entry of the track: it starts `delay` seconds after that one completes
  // (its current loop, when looping). On an empty track it plays at once.
  std::shared_ptr<PuppetTrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  std::shared_ptr<PuppetTrackEntry> Current(int track) const;

  // Moves every track by `seconds`, then raises the events that came due (handlers may set animations).
  void Update(float seconds);
  // The rest pose with every track applied.
  void Apply(PuppetPose& pose);

  // Raised for every entry after the entry's own event; add and remove handlers freely.
  Event<PuppetTrackEntry&> start;
  Event<PuppetTrackEntry&> end;
  Event<PuppetTrackEntry&> complete;

  const PuppetData& Data() const { return *_data; }

 private:
  enum class Kind { Start, End, Complete };
  std::shared_ptr<PuppetTrackEntry> NewEntry(int track, std::string_view name, bool loop);
  void SetCurrent(int track, std::shared_ptr<PuppetTrackEntry> entry);
  void EndChain(const std::shared_ptr<PuppetTrackEntry>& entry);
  void UpdateEntry(const std::shared_ptr<PuppetTrackEntry>& entry, float seconds);
  void Queue(Kind kind, const std::shared_ptr<PuppetTrackEntry>& entry) { _events.emplace_back(kind, entry); }
  void DrainEvents();
  PuppetPose PoseOf(PuppetTrackEntry& entry, const PuppetPose& base);
  bool ValidTrack(int track) const;

  std::shared_ptr<const PuppetData> _data;
  std::vector<std::shared_ptr<PuppetTrackEntry>> _tracks;
  std::vector<std::pair<Kind, std::shared_ptr<PuppetTrackEntry>>> _events;
  bool _draining = false;
};

}  // namespace Engine
