// A weighted mapping record kept in the generator settings; its operations are inert.
#pragma once

#include <optional>
#include <vector>

namespace TolpaArrow {

struct WeightedList {
  std::vector<int> _map;
  std::vector<int> _weights;

  WeightedList() = default;
  // The weights given are not taken: the settings only name the generator's inputs.
  WeightedList(std::vector<int> map, const std::vector<int>& /*weights*/) : _map(std::move(map)) {}

  std::optional<int> GetRandomMapping(float /*value*/) const { return std::nullopt; }
};

}  // namespace TolpaArrow
