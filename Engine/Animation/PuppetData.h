// PuppetData: a puppet's skeleton (bones with their rest pose) and its named clips, read from JSON.
//
//   {
//     "defaultMix": 0.2,
//     "bones": [ {"name": "root"},
//                {"name": "head", "parent": "root", "x": 0, "y": 40, "rotation": 0,
//                 "scaleX": 1, "scaleY": 1, "alpha": 1} ],
//     "animations": {
//       "nod": { "duration": 1,
//                "bones": { "head": { "position": [{"time": 0, "x": 0, "y": 40}],
//                                     "rotation": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}],
//                                     "scale":    [{"time": 0, "x": 1, "y": 1}],
//                                     "alpha":    [{"time": 0, "value": 1}] } } } }
//   }
//
// Parents come before their children. Key values are the bone's own local values (not offsets);
// a clip's duration defaults to its last key.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/PuppetClip.h"
#include "Engine/Animation/PuppetPose.h"

namespace Engine {

struct PuppetBone {
  std::string name;
  int parent = -1;
  BonePose setup;
};

class PuppetData {
 public:
  static constexpr std::size_t MAX_BONES = 256;
  static constexpr std::size_t MAX_CLIPS = 256;
  static constexpr std::size_t MAX_KEYS = 4096;

  // Null with a message naming the fault when the text is not a valid puppet.
  static std::shared_ptr<const PuppetData> Parse(std::string_view json, std::string* error = nullptr);
  // assets/animations/<name>.json, read once and shared; null after logging why.
  static std::shared_ptr<const PuppetData> Load(std::string_view name);

  const std::vector<PuppetBone>& Bones() const { return _bones; }
  int FindBone(std::string_view name) const;
  const PuppetClip* FindClip(std::string_view name) const;
  std::vector<std::string> ClipNames() const;
  PuppetPose SetupPose() const;
  float DefaultMix() const { return _defaultMix; }

 private:
  friend class PuppetDataReader;
  std::vector<PuppetBone> _bones;
  std::map<std::string, PuppetClip, std::less<>> _clips;
  float _defaultMix = 0;
};

}  // namespace Engine
