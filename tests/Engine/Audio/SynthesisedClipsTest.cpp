// The sounds our synthesiser made for the build: audible, unclipped, of the intended length, and
// the music loops seamless where their end runs into their start.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "AudioFixture.h"
#include "Engine/Audio/AudioClip.h"

namespace {

constexpr double FULL_SCALE = 32768.0;

struct Expected {
  const char* name;
  double seconds;
  bool loop;
};

const Expected CLIPS[] = {
    {"arrow_tap_1", 0.14, false}, {"arrow_tap_2", 0.14, false}, {"arrow_tap_3", 0.14, false},
    {"arrow_stun", 0.5, false},   {"button_click", 0.07, false}, {"win", 1.6, false},
    {"fail", 1.4, false},         {"music_gameplay", 30.0, true}, {"music_home", 30.0, true},
};

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from)) / FULL_SCALE;
}

class SynthesisedClipsTest : public TestSupport::AudioTest {};

TEST_F(SynthesisedClipsTest, EveryClipIsAudibleUnclippedAndOfItsLength) {
  for (const auto& expected : CLIPS) {
    SCOPED_TRACE(expected.name);
    auto clip = Engine::AudioClip::Load(expected.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(clip->Length(), expected.seconds, 1e-3);
    const auto& s = clip->Samples();
    ASSERT_FALSE(s.empty());
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LT(peak, 0.95 * FULL_SCALE);  // headroom: never at full scale
    EXPECT_GT(peak, 0.3 * FULL_SCALE);
    EXPECT_GT(Rms(s, 0, s.size()), 0.02);
    if (!expected.loop) {
      // One-shots start and end at rest: no click at either edge.
      EXPECT_LT(std::abs(s.front()), 64);
      EXPECT_LT(std::abs(s.back()), 64);
    }
  }
}

TEST_F(SynthesisedClipsTest, MusicLoopsRunOnSmoothlyFromTheirEndIntoTheirStart) {
  for (const char* name : {"music_gameplay", "music_home"}) {
    SCOPED_TRACE(name);
    auto clip = Engine::AudioClip::Load(name);
    ASSERT_TRUE(clip);
    const auto& s = clip->Samples();
    std::vector<int> steps;
    steps.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    const int joint = std::abs(s.front() - s.back());
    EXPECT_LE(joint, typical);
    // No fade at the joint: the last and first second are as loud as the loop is on the whole.
    const std::size_t second = static_cast<std::size_t>(clip->SampleRate());
    const double whole = Rms(s, 0, s.size());
    EXPECT_GT(Rms(s, s.size() - second, s.size()), whole * 0.5);
    EXPECT_GT(Rms(s, 0, second), whole * 0.5);
  }
}

}  // namespace
