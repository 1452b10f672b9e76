// Reading puppets from JSON, checking every field, and the shared cache by name.
#include "Engine/Animation/PuppetData.h"

#include <cmath>

#include "Engine/Audio/NamedCache.h"
#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Storage/Resources.h"

namespace Engine {

using Json = Platform::Json::Value;

// Reads one document; the first fault stops it and is kept in `error`.
class PuppetDataReader {
 public:
  std::string error;

  // Bones are read before animations because ReadClip resolves bone names against the finished
  // skeleton. A failure can leave `out` half filled, so the caller has to discard it, as Parse
  // does.
  bool Read(const Json& root, PuppetData& out) {
    if (!root.is_object()) return Fail("the puppet is not a JSON object");
    if (!Number(root, "defaultMix", 0, out._defaultMix, "defaultMix")) return false;
    if (out._defaultMix < 0) return Fail("defaultMix is negative");
    const Json* bones = Member(root, "bones");
    if (!bones || !bones->is_array() || bones->empty()) return Fail("\"bones\" must be a non-empty array");
    if (bones->size() > PuppetData::MAX_BONES) return Fail("too many bones");
    for (const auto& bone : *bones) {
      if (!ReadBone(bone, out)) return false;
    }
    const Json* animations = Member(root, "animations");
    // A puppet without animations is valid: it has its rest pose and no clips to play.
    if (!animations) return true;
    if (!animations->is_object()) return Fail("\"animations\" must be an object");
    if (animations->size() > PuppetData::MAX_CLIPS) return Fail("too many animations");
    for (const auto& [name, clip] : animations->items()) {
      if (!ReadClip(name, clip, out)) return false;
    }
    return true;
  }

 private:
  // Returns false so that a check can record its message and stop in one statement; callers pass
  // the false straight up, which keeps the first message.
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }

  static const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  // A finite number under `key`, or `fallback` when the key is missing.
  bool Number(const Json& object, const char* key, float fallback, float& out, const std::string& where) {
    const Json* value = Member(object, key);
    if (!value) {
      out = fallback;
      return true;
    }
    // The type is tested first because get<double>() is only meaningful on a number. A key that is
    // present with the wrong type is a fault and does not fall back to the default.
    if (!value->is_number() || !std::isfinite(value->get<double>())) return Fail(where + " must be a finite number");
    out = value->get<float>();
    return true;
  }

  bool ReadBone(const Json& bone, PuppetData& out) {
    if (!bone.is_object()) return Fail("a bone is not an object");
    const Json* name = Member(bone, "name");
    if (!name || !name->is_string() || name->get<std::string>().empty()) return Fail("a bone has no name");
    PuppetBone result;
    result.name = name->get<std::string>();
    const std::string where = "bone \"" + result.name + "\"";
    // Names must be unique because FindBone returns the first match, so a second bone of the same
    // name could not be reached by parents, clips or callers.
    if (out.FindBone(result.name) >= 0) return Fail(where + " appears twice");
    if (const Json* parent = Member(bone, "parent")) {
      if (!parent->is_string()) return Fail(where + ": parent must be a bone name");
      // The bone itself is not in the list yet, so naming itself or a later bone as parent fails.
      // Each parent index is therefore lower than the bone's own, which rules out cycles and lets
      // Puppet::SetData create nodes in one forward pass.
      result.parent = out.FindBone(parent->get<std::string>());
      if (result.parent < 0) return Fail(where + ": parent \"" + parent->get<std::string>() + "\" is not an earlier bone");
    }
    BonePose& setup = result.setup;
    // Missing fields take the neutral pose: 0 for position and rotation, 1 for scale and alpha.
    // The chain stops at the first bad field, so the error names that one.
    if (!Number(bone, "x", 0, setup.position.x, where + " x") || !Number(bone, "y", 0, setup.position.y, where + " y") ||
        !Number(bone, "rotation", 0, setup.rotation, where + " rotation") ||
        !Number(bone, "scaleX", 1, setup.scale.x, where + " scaleX") ||
        !Number(bone, "scaleY", 1, setup.scale.y, where + " scaleY") ||
        !Number(bone, "alpha", 1, setup.alpha, where + " alpha"))
      return false;
    out._bones.push_back(std::move(result));
    return true;
  }

  // Shared by the four channels: this checks the array and the key times, while `readValue` reads
  // the channel's own fields into the frame. An empty array is refused, so a channel that is
  // present has at least one key.
  template <typename V, typename ReadValue>
  bool ReadKeys(const Json& keys, const std::string& where, std::vector<Keyframe<V>>& out, ReadValue readValue) {
    if (!keys.is_array() || keys.empty()) return Fail(where + " must be a non-empty array of keys");
    if (keys.size() > PuppetData::MAX_KEYS) return Fail(where + " has too many keys");
    for (const auto& key : keys) {
      if (!key.is_object()) return Fail(where + ": a key is not an object");
      Keyframe<V> frame;
      // Number would quietly turn a missing time into 0, so its presence is checked separately.
      if (!Member(key, "time")) return Fail(where + ": a key has no time");
      if (!Number(key, "time", 0, frame.time, where + " time") || !readValue(key, frame.value)) return false;
      if (frame.time < 0) return Fail(where + ": a key time is negative");
      // Sample and LastKey rely on ascending times. Equal times are allowed and make a jump: with
      // keys at 0, 0.5, 0.5 and 1, the value reaches the first 0.5 key and continues from the
      // second.
      if (!out.empty() && frame.time < out.back().time) return Fail(where + ": key times go backwards");
      out.push_back(frame);
    }
    return true;
  }

  bool ReadTimeline(const std::string& boneName, const Json& channels, const std::string& clipWhere,
                    BoneTimeline& timeline) {
    const std::string where = clipWhere + ", bone \"" + boneName + "\"";
    if (!channels.is_object()) return Fail(where + " must be an object of channels");
    for (const auto& [channel, keys] : channels.items()) {
      const std::string at = where + " " + channel;
      bool ok = true;
      if (channel == "position" || channel == "scale") {
        // An axis left out of a key gets the channel's neutral value, not the bone's rest value:
        // {"time": 0, "x": 2} under scale means (2, 1).
        const float fallback = channel == "scale" ? 1.0f : 0.0f;
        auto& target = channel == "scale" ? timeline.scale : timeline.position;
        ok = ReadKeys(keys, at, target, [&](const Json& key, glm::vec2& v) {
          return Number(key, "x", fallback, v.x, at + " x") && Number(key, "y", fallback, v.y, at + " y");
        });
      } else if (channel == "rotation") {
        ok = ReadKeys(keys, at, timeline.rotation,
                      [&](const Json& key, float& v) { return Number(key, "angle", 0, v, at + " angle"); });
      } else if (channel == "alpha") {
        ok = ReadKeys(keys, at, timeline.alpha,
                      [&](const Json& key, float& v) { return Number(key, "value", 1, v, at + " value"); });
      } else {
        // An unknown channel fails the whole puppet, so a misspelt name is reported instead of
        // leaving the bone still.
        return Fail(where + ": unknown channel \"" + channel + "\"");
      }
      if (!ok) return false;
    }
    return true;
  }

  // Key times ascend within a channel, so comparing the last key of each is enough. A timeline
  // without keys gives 0.
  static float LastKey(const BoneTimeline& t) {
    float last = 0;
    if (!t.position.empty()) last = std::max(last, t.position.back().time);
    if (!t.rotation.empty()) last = std::max(last, t.rotation.back().time);
    if (!t.scale.empty()) last = std::max(last, t.scale.back().time);
    if (!t.alpha.empty()) last = std::max(last, t.alpha.back().time);
    return last;
  }

  bool ReadClip(const std::string& name, const Json& json, PuppetData& out) {
    const std::string where = "animation \"" + name + "\"";
    if (name.empty()) return Fail("an animation has an empty name");
    if (!json.is_object()) return Fail(where + " must be an object");
    PuppetClip clip;
    clip.name = name;
    float last = 0;
    if (const Json* bones = Member(json, "bones")) {
      if (!bones->is_object()) return Fail(where + ": \"bones\" must be an object");
      for (const auto& [boneName, channels] : bones->items()) {
        BoneTimeline timeline;
        // The name is resolved to an index once here, so PuppetClip::Apply can go straight to the
        // pose entry.
        timeline.bone = out.FindBone(boneName);
        if (timeline.bone < 0) return Fail(where + ": unknown bone \"" + boneName + "\"");
        if (!ReadTimeline(boneName, channels, where, timeline)) return false;
        last = std::max(last, LastKey(timeline));
        clip.timelines.push_back(std::move(timeline));
      }
    }
    // With keys ending at 0.5 s and no duration, the clip lasts 0.5 s. A longer duration holds the
    // last values until the end; a shorter one is accepted too, and playback then does not reach
    // the keys beyond it.
    if (!Number(json, "duration", last, clip.duration, where + " duration")) return false;
    if (clip.duration < 0) return Fail(where + ": duration is negative");
    out._clips.emplace(name, std::move(clip));
    return true;
  }
};

// `error` may be null and is written only on failure. The data is mutable only while the reader
// fills it; callers receive it as const, so it can be shared.
std::shared_ptr<const PuppetData> PuppetData::Parse(std::string_view json, std::string* error) {
  std::string parseError;
  const auto root = Platform::Json::Parse(json, &parseError);
  if (!root) {
    if (error) *error = "not valid JSON: " + parseError;
    return nullptr;
  }
  auto data = std::make_shared<PuppetData>();
  PuppetDataReader reader;
  if (!reader.Read(*root, *data)) {
    if (error) *error = reader.error;
    return nullptr;
  }
  return data;
}

std::shared_ptr<const PuppetData> PuppetData::Load(std::string_view name) {
  // One cache serves every call in the process, so puppets loaded by the same name can share their
  // data.
  static NamedCache<const PuppetData> cache("Engine.PuppetData.cache");
  return cache.Get(name, [name]() -> std::shared_ptr<const PuppetData> {
    const auto text = Platform::Resources::LoadText("animations", name, "json");
    if (!text) {
      // A refused name has been logged already.
      if (Platform::Resources::IsValidName(name)) Platform::Log::Error("Puppet not found: " + std::string(name), "animation");
      return nullptr;
    }
    std::string error;
    auto data = Parse(*text, &error);
    // Parse describes the fault without knowing which puppet it reads, so the name is added here.
    if (!data) Platform::Log::Error("Puppet " + std::string(name) + " is invalid: " + error, "animation");
    return data;
  });
}

// A linear scan, bounded by MAX_BONES. The index is valid for Bones() and for any pose from
// SetupPose. While a puppet is being read, only the bones added so far are found, which ReadBone
// uses to enforce parent order.
int PuppetData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < _bones.size(); ++i) {
    if (_bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer aims into the map and lives as long as this PuppetData, so whoever keeps it must
// also hold the data, as PuppetTrackEntry does.
const PuppetClip* PuppetData::FindClip(std::string_view name) const {
  auto it = _clips.find(name);
  return it == _clips.end() ? nullptr : &it->second;
}

std::vector<std::string> PuppetData::ClipNames() const {
  std::vector<std::string> names;
  // Map order, so the names come out sorted and not in file order.
  for (const auto& [name, clip] : _clips) names.push_back(name);
  return names;
}

// Entries follow the bone order, so one index fits the bone, its pose and a timeline's `bone`.
PuppetPose PuppetData::SetupPose() const {
  PuppetPose pose;
  pose.reserve(_bones.size());
  for (const auto& bone : _bones) pose.push_back(bone.setup);
  return pose;
}

}  // namespace Engine
