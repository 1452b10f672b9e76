// Settings for generating many boards at once (kept for designers; nothing reads them).
#pragma once

#include <vector>

#include "TolpaArrow/Runtime/LevelGenerationSystem/ArrowConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/ShapePicture.h"

namespace TolpaArrow {

// Holds the ranges, piece rules and pictures of a bulk run as plain values, which the schema after
// it ties to their JSON names.
struct BulkConfig {
  int MinWidth = 0;
  int MaxWidth = 0;
  float MinAspectRatio = 0;
  float MaxAspectRatio = 0;
  int ArrowTypeCountMin = 0;
  int ArrowTypeCountMax = 0;
  std::vector<ArrowConfig> ArrowConfigs;
  bool ConstrainedToLayer = false;
  std::vector<ShapePicture> LayerTextures;
  std::vector<ShapePicture> ShapeTextures;
  std::vector<ShapePicture> PriorityTextures;
};

}  // namespace TolpaArrow

// Stands outside TolpaArrow because a specialization has to be declared in a namespace that
// encloses its template.
template <>
struct Platform::Json::Schema<TolpaArrow::BulkConfig> {
  using T = TolpaArrow::BulkConfig;
  // The strings are the names used in the JSON, so renaming one cuts the link to settings already
  // stored under it; a new member needs its own entry here to be mapped.
  static constexpr auto members = std::make_tuple(
      Field("MinWidth", &T::MinWidth), Field("MaxWidth", &T::MaxWidth), Field("MinAspectRatio", &T::MinAspectRatio),
      Field("MaxAspectRatio", &T::MaxAspectRatio), Field("ArrowTypeCountMin", &T::ArrowTypeCountMin),
      Field("ArrowTypeCountMax", &T::ArrowTypeCountMax), Field("ArrowConfigs", &T::ArrowConfigs),
      Field("ConstrainedToLayer", &T::ConstrainedToLayer), Field("LayerTextures", &T::LayerTextures),
      Field("ShapeTextures", &T::ShapeTextures), Field("PriorityTextures", &T::PriorityTextures));
};
