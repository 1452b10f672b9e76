// Names of model-training events; only Tracker::LogEventML takes one, and it sends nothing.
#pragma once

#include <cstdint>

namespace TolpaArrow::Analytics {

// Lists the model-training events as plain constants without a table of names. The values follow
// from position, starting at 0, so session_1 is 6 and rewardads_2_d0 is 39; inserting or moving an
// entry renumbers those after it.
enum class ML_EVENT_TYPE : std::int32_t {
  fs3_force_ad_success_8_s1, fs3_level_up_8_s1, fs3_level_up_11_s1, fs3_force_ad_success_8, fs3_level_up_8,
  fs3_level_up_11, session_1, session_3, session_5, session_7, session_9, session_11, level_complete_1,
  level_complete_2, level_complete_3, level_complete_4, level_complete_5, level_complete_6, level_complete_7,
  level_complete_8, level_complete_9, level_complete_10, fullads_3, fullads_5, fullads_7, fullads_9, fullads_11,
  rewardads_1, rewardads_3, level_complete_12_s1, level_complete_13_s1, level_complete_14_s1,
  level_complete_16_d0, level_complete_17_d0, level_complete_18_d0, fullads_4_d0, fullads_5_d0, fullads_6_d0,
  rewardads_1_d0, rewardads_2_d0
};

}  // namespace TolpaArrow::Analytics
