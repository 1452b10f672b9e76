// Audience segments handed to the simulated mediation SDK before it initialises: integer keys, each with
// a list of integer values.
#pragma once

#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"

namespace Platform::Sdk::Mediation {

struct Segment {
  int key = 0;
  std::vector<int> values;

  bool operator==(const Segment&) const = default;
};

class SegmentCollection {
 public:
  SegmentCollection& AddSegment(Segment segment) {
    _segments.push_back(std::move(segment));
    return *this;
  }
  const std::vector<Segment>& Segments() const { return _segments; }
  bool Empty() const { return _segments.empty(); }

  bool operator==(const SegmentCollection&) const = default;

 private:
  friend struct Platform::Json::Schema<SegmentCollection>;
  std::vector<Segment> _segments;
};

}  // namespace Platform::Sdk::Mediation

// Field lists, for object dumps of the collection.
template <>
struct Platform::Json::Schema<Platform::Sdk::Mediation::Segment> {
  using S = Platform::Sdk::Mediation::Segment;
  static constexpr auto members = std::make_tuple(Field("key", &S::key), Field("values", &S::values));
};

template <>
struct Platform::Json::Schema<Platform::Sdk::Mediation::SegmentCollection> {
  using C = Platform::Sdk::Mediation::SegmentCollection;
  static constexpr auto members = std::make_tuple(Field("_segments", &C::_segments));
};
