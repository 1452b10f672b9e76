// Audience segments handed to the simulated mediation SDK before it initialises: integer keys, each with
// a list of integer values.
#pragma once

#include <vector>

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
  std::vector<Segment> _segments;
};

}  // namespace Platform::Sdk::Mediation
