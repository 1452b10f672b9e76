// Puppet files: the skeleton and clips they describe, and clear refusals of broken ones.
#include <string>

#include <gtest/gtest.h>

#include "Engine/Animation/PuppetClip.h"
#include "Engine/Animation/PuppetData.h"

namespace {

using Engine::PuppetData;

// Parses puppet JSON held in strings and checks what comes out: bones in file order, clips found
// by name, and poses sampled from their keys. The first two tests share this text, which gives the
// arm a rest offset and scale, so a value left at rest can be told from one a clip has set.
// Playback is done by hand: a pose is taken from the puppet, then a clip writes its keyed channels
// into it for a given time. The last test feeds in broken texts and expects no puppet, with a
// message naming the cause.
const char* VALID = R"({
  "defaultMix": 0.25,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "scaleY": 3}],
  "animations": {
    "swing": {"bones": {"arm": {"rotation": [{"time": 0, "angle": 0}, {"time": 2, "angle": 90}],
                                 "position": [{"time": 0.5, "x": 1, "y": 2}]}}},
    "still": {"duration": 1}
  }
})";

TEST(PuppetDataTest, ReadsBonesWithTheirRestPoseAndClips) {
  std::string error;
  auto data = PuppetData::Parse(VALID, &error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->Bones().size(), 2u);
  // A parent is kept as an index into the bone list, so "root" becomes 0.
  EXPECT_EQ(data->Bones()[1].parent, 0);
  EXPECT_EQ(data->Bones()[1].setup.position, glm::vec2(2, 0));
  // Axes the file leaves out fall back to 0 for position and 1 for scale.
  EXPECT_EQ(data->Bones()[1].setup.scale, glm::vec2(1, 3));
  EXPECT_FLOAT_EQ(data->DefaultMix(), 0.25f);
  const auto* swing = data->FindClip("swing");
  ASSERT_TRUE(swing);
  EXPECT_FLOAT_EQ(swing->duration, 2.0f);  // from the last key
  // This clip has no keys, so its length can only come from the stated duration.
  EXPECT_FLOAT_EQ(data->FindClip("still")->duration, 1.0f);
  EXPECT_EQ(data->FindClip("missing"), nullptr);
  // Names come back sorted; in the text "swing" stands first.
  EXPECT_EQ(data->ClipNames(), (std::vector<std::string>{"still", "swing"}));
}

TEST(PuppetDataTest, SamplingIsLinearBetweenKeysAndHeldOutsideThem) {
  const std::vector<Engine::Keyframe<float>> keys = {{1, 10}, {2, 20}, {4, 0}};
  // At 1.5 the value is half way from 10 to 20, so 15; at 3 it is half way from 20 down to 0, so
  // 10. Times 0 and 9 lie outside the keys and take the nearest end value.
  const struct {
    float time, value;
  } cases[] = {{0, 10}, {1, 10}, {1.5f, 15}, {2, 20}, {3, 10}, {4, 0}, {9, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Engine::PuppetClip::Sample(keys, c.time), c.value) << c.time;

  auto data = PuppetData::Parse(VALID);
  auto pose = data->SetupPose();
  // One second is half of the two-second turn, hence 45 degrees. The single position key replaces
  // the rest position (2, 0) rather than adding to it.
  data->FindClip("swing")->Apply(1, pose);
  EXPECT_FLOAT_EQ(pose[1].rotation, 45);
  EXPECT_EQ(pose[1].position, glm::vec2(1, 2));
  EXPECT_EQ(pose[1].scale, glm::vec2(1, 3));  // not keyed: the rest pose stays
}

TEST(PuppetDataTest, BrokenFilesAreRefusedWithTheReason) {
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {"not json", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"bones": []})", "non-empty array"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "appears twice"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "not an earlier bone"},
      {R"({"bones": [{"name": "a", "x": "far"}]})", "finite number"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})", "unknown bone"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"wiggle": []}}}}})", "unknown channel"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"alpha": [{"time": 1}, {"time": 0}]}}}}})",
       "backwards"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"alpha": [{"value": 1}]}}}}})", "no time"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": -1}}})", "negative"},
      {R"({"bones": [{"name": "a"}], "defaultMix": -2})", "negative"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(PuppetData::Parse(c.json, &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

}  // namespace
