// Track playback: time, loops, queues, cross-fades, and events raised after the fact.
#include "Engine/Animation/PuppetState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Log.h"

namespace Engine {

float PuppetTrackEntry::AnimationTime() const {
  const float length = Duration();
  // Avoids dividing by zero in fmod. For a 2 s clip at track time 5, a loop gives 1 and a single
  // run stays at 2; a loop at exactly 2 is back at 0.
  if (length <= 0) return 0;
  return loop ? std::fmod(trackTime, length) : std::min(trackTime, length);
}

// defaultMix is declared before _data, so it is initialised while `data` is still set. Swapping
// the two declarations would read the pointer after the move.
PuppetState::PuppetState(std::shared_ptr<const PuppetData> data)
    : defaultMix(data ? data->DefaultMix() : 0), _data(std::move(data)) {}

bool PuppetState::ValidTrack(int track) const {
  if (track >= 0 && track < MAX_TRACKS) return true;
  Platform::Log::Error("Puppet track out of range: " + std::to_string(track), "animation");
  return false;
}

std::shared_ptr<PuppetTrackEntry> PuppetState::NewEntry(int track, std::string_view name, bool loop) {
  if (!_data || !ValidTrack(track)) return nullptr;
  const PuppetClip* clip = _data->FindClip(name);
  if (!clip) {
    Platform::Log::Error("Puppet animation not found: " + std::string(name), "animation");
    return nullptr;
  }
  auto entry = std::make_shared<PuppetTrackEntry>();
  entry->track = track;
  entry->animation = std::string(name);
  entry->data = _data;
  entry->clip = clip;
  entry->loop = loop;
  // Copied at creation, so a later change of defaultMix affects only entries made after it.
  entry->mixDuration = defaultMix;
  return entry;
}

std::shared_ptr<PuppetTrackEntry> PuppetState::Current(int track) const {
  return track >= 0 && static_cast<std::size_t>(track) < _tracks.size() ? _tracks[static_cast<std::size_t>(track)]
                                                                         : nullptr;
}

// Ends the entry and everything still fading out behind it. The `ended` flag keeps an entry from
// queuing End twice.
void PuppetState::EndChain(const std::shared_ptr<PuppetTrackEntry>& entry) {
  for (auto at = entry; at; at = at->mixingFrom) {
    if (!at->ended) {
      at->ended = true;
      Queue(Kind::End, at);
    }
  }
}

void PuppetState::SetCurrent(int track, std::shared_ptr<PuppetTrackEntry> entry) {
  if (static_cast<std::size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<std::size_t>(track) + 1);
  auto& slot = _tracks[static_cast<std::size_t>(track)];
  if (slot) {
    slot->next.reset();
    // An entry that was never posed has nothing to fade from, so it is cut like one with no mix
    // time. In a cut, End of the old entry is queued before Start of the new one; in a fade, End
    // waits until the fade is over.
    if (entry->mixDuration > 0 && slot->applied) {
      // The old entry may be fading itself, so mixingFrom can form a chain of several entries.
      entry->mixingFrom = slot;
    } else {
      EndChain(slot);
    }
  }
  slot = std::move(entry);
  Queue(Kind::Start, slot);
}

std::shared_ptr<PuppetTrackEntry> PuppetState::SetAnimation(int track, std::string_view name, bool loop) {
  auto entry = NewEntry(track, name, loop);
  // A failed lookup leaves the track playing what it had.
  if (entry) SetCurrent(track, entry);
  return entry;
}

std::shared_ptr<PuppetTrackEntry> PuppetState::AddAnimation(int track, std::string_view name, bool loop,
                                                            float delay) {
  auto entry = NewEntry(track, name, loop);
  if (!entry) return nullptr;
  auto last = Current(track);
  if (!last) {
    SetCurrent(track, entry);
    return entry;
  }
  while (last->next) last = last->next;
  entry->delay = std::max(0.0f, delay);
  const float length = last->Duration();
  float completes = length;
  // A loop is waited out to the end of its current round: length 2 at track time 5 gives (2 + 1) *
  // 2 = 6, and a delay of 0.5 starts the new entry at 6.5. A single run that is already past its
  // end counts from its present time.
  if (last->loop && length > 0) completes = (std::floor(last->trackTime / length) + 1) * length;
  else completes = std::max(length, last->trackTime);
  entry->startAt = completes + entry->delay;
  last->next = entry;
  return entry;
}

void PuppetState::ClearTrack(int track) {
  auto current = Current(track);
  if (!current) return;
  current->next.reset();
  EndChain(current);
  // The slot stays in place as null, which Update and Apply skip. The End events queued above are
  // raised by the next Update.
  _tracks[static_cast<std::size_t>(track)].reset();
}

void PuppetState::ClearTracks() {
  for (int track = 0; track < static_cast<int>(_tracks.size()); ++track) ClearTrack(track);
}

void PuppetState::UpdateEntry(const std::shared_ptr<PuppetTrackEntry>& entry, float seconds) {
  const float before = entry->trackTime;
  entry->trackTime += seconds * entry->timeScale;
  if (entry->trackTime <= before) return;
  const float length = entry->Duration();
  bool completed = false;
  if (length <= 0) {
    // A clip without length completes on each advancing update when looping, otherwise only on the
    // first.
    completed = entry->loop || before == 0;
  } else if (entry->loop) {
    // Compares whole rounds: with length 2, going from 1.5 to 2.5 moves from round 0 to 1 and
    // completes.
    completed = std::floor(entry->trackTime / length) > std::floor(before / length);
  } else {
    completed = before < length && entry->trackTime >= length;
  }
  // One completion per update at most, however far a long step went.
  if (completed) Queue(Kind::Complete, entry);
}

void PuppetState::Update(float seconds) {
  // Negative steps count as 0, so a negative time scale on the puppet stops playback and does not
  // reverse it.
  const float dt = std::max(0.0f, seconds) * timeScale;
  for (std::size_t track = 0; track < _tracks.size(); ++track) {
    auto entry = _tracks[track];
    if (!entry) continue;
    if (auto from = entry->mixingFrom) {
      // Entries being faded out keep moving but bypass UpdateEntry, so they raise no Complete.
      for (auto at = from; at; at = at->mixingFrom) at->trackTime += dt * at->timeScale;
      entry->mixTime += dt;
      if (entry->mixTime >= entry->mixDuration) {
        EndChain(from);
        entry->mixingFrom.reset();
      }
    }
    UpdateEntry(entry, dt);
    if (auto next = entry->next; next && entry->trackTime >= next->startAt) {
      // Time past the start point carries over so that no time is lost between clips: startAt 2
      // reached at 2.1 starts the next entry at 0.1.
      const float leftover = entry->trackTime - next->startAt;
      entry->next.reset();
      SetCurrent(static_cast<int>(track), next);
      next->trackTime = leftover;
    }
  }
  DrainEvents();
}

void PuppetState::DrainEvents() {
  // A handler that calls Update gets here again; the outer loop raises whatever that call queued.
  if (_draining) return;
  _draining = true;
  // Handlers may set animations, which queue more events: they are raised in the same pass.
  for (std::size_t i = 0; i < _events.size(); ++i) {
    // Copied, not referenced: a handler may grow _events and move its storage. The copy also keeps
    // the entry alive during its handlers.
    const auto [kind, entry] = _events[i];
    switch (kind) {
      case Kind::Start:
        entry->start.InvokeSafe(*entry);
        start.InvokeSafe(*entry);
        break;
      case Kind::End:
        entry->end.InvokeSafe(*entry);
        end.InvokeSafe(*entry);
        break;
      case Kind::Complete:
        entry->complete.InvokeSafe(*entry);
        complete.InvokeSafe(*entry);
        break;
    }
  }
  _events.clear();
  _draining = false;
}

PuppetPose PuppetState::PoseOf(PuppetTrackEntry& entry, const PuppetPose& base) {
  PuppetPose pose = base;
  if (entry.clip) entry.clip->Apply(entry.AnimationTime(), pose);
  entry.applied = true;
  if (entry.mixingFrom && entry.mixDuration > 0) {
    // Both sides start from the same base, so a channel keyed in only one clip blends with the
    // layer below. At mixTime 0.05 of 0.2, t is 0.25: a quarter new, three quarters old.
    const PuppetPose from = PoseOf(*entry.mixingFrom, base);
    const float t = std::clamp(entry.mixTime / entry.mixDuration, 0.0f, 1.0f);
    for (std::size_t i = 0; i < pose.size(); ++i) pose[i] = MixPose(from[i], pose[i], t);
  }
  return pose;
}

void PuppetState::Apply(PuppetPose& pose) {
  // Starts again from the rest pose each time, so channels no longer keyed return to it. Each
  // track's result is then the base for the next higher one.
  pose = _data ? _data->SetupPose() : PuppetPose{};
  for (auto& entry : _tracks) {
    if (entry) pose = PoseOf(*entry, pose);
  }
}

}  // namespace Engine
