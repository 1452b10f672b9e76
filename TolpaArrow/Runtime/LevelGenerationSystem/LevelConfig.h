// One board to generate: size, shape picture and per-piece rules, with the designers' lock switches.
#pragma once

#include <optional>
#include <vector>

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/ArrowConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/Color32.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/ShapePicture.h"

namespace TolpaArrow {

struct BoardSize {
  int width = 0;
  int height = 0;
};

struct LevelConfig {
  TolpaArrow::BoardSize BoardSize;
  std::optional<ShapePicture> ShapeTexture;
  std::optional<ShapePicture> LayerTexture;     // kept for designers; the generator does not read it
  std::optional<ShapePicture> PriorityTexture;  // kept for designers; the generator does not read it
  std::vector<ArrowConfig> ArrowConfigs;
  bool BoardSizeLocked = false;
  bool ShapeTextureLocked = false;
  bool LayerTextureLocked = false;
  bool PriorityTextureLocked = false;
  bool ArrowConfigsLocked = false;
  bool ArrowsConstrainedToLayer = false;

  // Layer colours shared by every configuration; nothing fills the list.
  static std::vector<Color32>& Colors();

  // One flag per cell (index x + y * width): the cells the shape picture selects; all cells without one.
  std::vector<bool> GetLevelMask() const;

  // Inert: the settings name the inputs of sort orders, layer maps and colour tests; nothing computes them.
  std::optional<std::vector<int>> GetSortMap() const { return std::nullopt; }
  std::optional<std::vector<int>> GetConfigMap(int /*max*/) const { return std::nullopt; }
  std::optional<std::vector<std::vector<bool>>> GetConfigMasks(const std::optional<std::vector<int>>& /*configMap*/) const {
    return std::nullopt;
  }
  static bool IsEmpty(const Color32& /*color*/) { return false; }
  static bool IsSame(const Color32& /*a*/, const Color32& /*b*/) { return false; }
  static int SqrDistance(const Color32& /*a*/, const Color32& /*b*/) { return 0; }
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::BoardSize> {
  using T = TolpaArrow::BoardSize;
  static constexpr auto members = std::make_tuple(Field("width", &T::width), Field("height", &T::height));
};

template <>
struct Platform::Json::Schema<TolpaArrow::LevelConfig> {
  using T = TolpaArrow::LevelConfig;
  static constexpr auto members = std::make_tuple(
      Field("BoardSize", &T::BoardSize), Field("ShapeTexture", &T::ShapeTexture), Field("LayerTexture", &T::LayerTexture),
      Field("PriorityTexture", &T::PriorityTexture), Field("ArrowConfigs", &T::ArrowConfigs),
      Field("BoardSizeLocked", &T::BoardSizeLocked), Field("ShapeTextureLocked", &T::ShapeTextureLocked),
      Field("LayerTextureLocked", &T::LayerTextureLocked), Field("PriorityTextureLocked", &T::PriorityTextureLocked),
      Field("ArrowConfigsLocked", &T::ArrowConfigsLocked), Field("ArrowsConstrainedToLayer", &T::ArrowsConstrainedToLayer));
};
