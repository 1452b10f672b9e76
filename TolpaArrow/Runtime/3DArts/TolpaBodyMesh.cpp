// Centreline smoothing and tube rings of the creature's body.
#include "TolpaArrow/Runtime/3DArts/TolpaBodyMesh.h"

#include <algorithm>
#include <cmath>

namespace TolpaArrow {
namespace {

// Turns a line of points into a tube. GenerateSmoothPath rounds the corners and records running
// lengths, Tangents gives each resulting point a direction, and CreateAlong sets a ring of
// vertices around each point and joins neighbouring rings with triangles. Create only lays cells
// out as points before taking the same route, and Corners is a separate step for thinning a dense
// trail beforehand. Nothing is kept between calls; points, lengths and directions run in parallel,
// one entry per ring.
constexpr float NORMALISE_EPSILON = 0.00001f;
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float TWO_PI = 6.28318530718f;

glm::vec3 Normalised(const glm::vec3& v) {
  const float length = glm::length(v);
  // Coincident points give a zero vector here, where a plain division would give NaN.
  return length > NORMALISE_EPSILON ? v / length : glm::vec3(0.0f);
}

// Degrees between two vectors; 0 when either is (nearly) zero.
float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
  const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-15f) return 0;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  const float cosine = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * RAD_TO_DEG;
}

// Spherical interpolation of directions, magnitudes mixed linearly.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
  const float lengthA = glm::length(a), lengthB = glm::length(b);
  // A vector this short has no usable direction to turn, so the two are mixed linearly.
  if (lengthA < NORMALISE_EPSILON || lengthB < NORMALISE_EPSILON) return a + (b - a) * t;
  const glm::vec3 from = a / lengthA, to = b / lengthB;
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  // The part of `to` at right angles to `from`; scaled to unit length, it spans the plane of
  // rotation together with `from`.
  const glm::vec3 across = to - from * cosine;
  const float acrossLength = glm::length(across);
  const float magnitude = lengthA + (lengthB - lengthA) * t;
  // GenerateSmoothPath passes directions at most 90 degrees apart, so this case means they nearly
  // coincide and the mix cannot shrink to zero.
  if (acrossLength < NORMALISE_EPSILON) return glm::normalize(from + (to - from) * t) * magnitude;
  const float angle = std::acos(cosine) * t;
  return (from * std::cos(angle) + (across / acrossLength) * std::sin(angle)) * magnitude;
}

}  // namespace

TolpaBodyPath TolpaBodyMesh::GenerateSmoothPath(const std::vector<glm::vec3>& p, int bevelSegments, float bevelWidth) {
  TolpaBodyPath path;
  const std::size_t m = p.size();
  if (m < 2) return path;
  if (m == 2) {
    path.points = {p[0], p[1]};
    path.lengths = {0, glm::length(p[0] - p[1])};
    return path;
  }
  if (bevelSegments <= 0) {
    path.points = p;
    path.lengths.push_back(0);
    for (std::size_t i = 1; i < m; ++i) path.lengths.push_back(path.lengths.back() + glm::length(p[i] - p[i - 1]));
    return path;
  }
  const float w = bevelWidth, half = bevelWidth * 0.5f;
  path.points.push_back(p[0]);
  path.lengths.push_back(0);
  for (std::size_t i = 1; i + 1 < m; ++i) {
    const glm::vec3 a = Normalised(p[i] - p[i - 1]);
    const glm::vec3 b = Normalised(p[i + 1] - p[i]);
    const float theta = AngleDegrees(a, b);
    // The length at the corner itself, as if the line ran sharply into it.
    const float v = glm::length(path.points.back() - p[i]) + path.lengths.back();
    // theta is the change of heading: 0 is straight on, 90 a right-angle turn, 180 a reversal.
    // Gentler turns keep their corner point.
    if (theta >= 90) {
      // s runs from 1 to 0, so the arc starts half a width before the corner and ends half a width
      // after it. Turning from +x to +z at (3, 0, 0) with width 0.5, it goes from (2.75, 0, 0) to
      // (3, 0, 0.25).
      for (int k = bevelSegments; k >= 0; --k) {
        const float s = static_cast<float>(k) / static_cast<float>(bevelSegments);
        path.points.push_back(p[i] + Slerp(a, -b, s) * half - (a - b) * half);
        // With v = 3, width 0.5 and two segments the lengths are 2.75, 3 and 3.25. The arc is
        // shorter than that, but counting the full width keeps later lengths equal to those of the
        // unrounded line.
        path.lengths.push_back(v - half + w * (1 - s));
      }
    } else {
      path.points.push_back(p[i]);
      path.lengths.push_back(v);
    }
  }
  const float last = path.lengths.back() + glm::length(path.points.back() - p[m - 1]);
  path.points.push_back(p[m - 1]);
  path.lengths.push_back(last);
  return path;
}

std::vector<glm::vec3> TolpaBodyMesh::Tangents(const std::vector<glm::vec3>& q) {
  const std::size_t n = q.size();
  std::vector<glm::vec3> tangents(n, glm::vec3(0.0f));
  if (n < 2) return tangents;
  tangents.front() = Normalised(q[1] - q[0]);
  tangents.back() = Normalised(q[n - 1] - q[n - 2]);
  // Spanning both neighbours tilts the ring at a bend between the incoming and outgoing
  // directions.
  for (std::size_t j = 1; j + 1 < n; ++j) tangents[j] = Normalised((q[j + 1] - q[j - 1]) * 0.5f);
  return tangents;
}

TolpaBodyMeshData TolpaBodyMesh::Create(const std::vector<Cell>& positions, const TolpaBodyShape& shape) {
  std::vector<glm::vec3> points;
  points.reserve(positions.size());
  for (const Cell& cell : positions) points.push_back({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
  return CreateAlong(points, shape);
}

std::vector<glm::vec3> TolpaBodyMesh::Corners(const std::vector<glm::vec3>& points) {
  // That is the squared sine of the turn, so bends up to about 0.57 degrees count as straight.
  constexpr float STRAIGHT = 1e-4f;  // squared length of the cross product of two unit steps
  std::vector<glm::vec3> corners;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!corners.empty() && glm::length(points[i] - corners.back()) <= NORMALISE_EPSILON) continue;  // a repeat
    if (corners.size() >= 2) {
      const glm::vec3 before = Normalised(corners.back() - corners[corners.size() - 2]);
      const glm::vec3 after = Normalised(points[i] - corners.back());
      const glm::vec3 turn = glm::cross(before, after);
      // The last kept point goes when the new one carries on in the same direction: 0, 1, 2 along
      // x leaves 0 and 2. The dot product must be positive because a reversal also has a zero
      // cross product, and its turning point has to stay.
      if (glm::dot(turn, turn) <= STRAIGHT && glm::dot(before, after) > 0) corners.pop_back();
    }
    corners.push_back(points[i]);
  }
  return corners;
}

TolpaBodyMeshData TolpaBodyMesh::CreateAlong(const std::vector<glm::vec3>& points, const TolpaBodyShape& shape) {
  TolpaBodyMeshData data;
  // Without this, lengths.back() below would read an empty vector.
  if (points.size() < 2) return data;
  data.path = GenerateSmoothPath(points, std::max(0, shape.bevelSegments), std::max(0.0f, shape.bevelWidth));
  data.directions = Tangents(data.path.points);

  const std::size_t n = data.path.points.size();
  const int segments = std::max(1, shape.bodySegments);
  // One vertex more than there are segments: the last repeats the first one's position but carries
  // 1 instead of 0 as its place around the ring.
  const auto ring = static_cast<std::uint32_t>(segments + 1);
  const float total = data.path.lengths.back();
  const glm::vec3 up{0, 1, 0};
  data.vertices.reserve(n * ring);
  data.normals.reserve(n * ring);
  data.colors.reserve(n * ring);
  data.uvs.reserve(n * ring);
  for (std::size_t j = 0; j < n; ++j) {
    const glm::vec3& t = data.directions[j];
    // On a flat path heading along +x, side is +z and up2 is +y.
    const glm::vec3 side = Normalised(glm::cross(t, up));
    const glm::vec3 up2 = Normalised(glm::cross(side, t));
    const float v = total > 0 ? data.path.lengths[j] / total : 0.0f;
    for (int k = 0; k <= segments; ++k) {
      // The modulo gives the last vertex exactly angle 0, so the seam closes without a rounding
      // gap.
      const float phi = TWO_PI * static_cast<float>(k % segments) / static_cast<float>(segments);
      // Angle 0 points along -up2, which puts the seam on the underside of a flat path.
      const glm::vec3 e = side * std::sin(phi) - up2 * std::cos(phi);
      data.vertices.push_back(data.path.points[j] + e * shape.bodyRadius);
      data.normals.push_back(Normalised(e));
      data.colors.push_back({t.x, t.y, t.z, static_cast<float>(k) / static_cast<float>(segments)});
      data.uvs.push_back({total + 3, v});
    }
  }
  data.triangles.reserve(6 * (n - 1) * static_cast<std::size_t>(segments));
  for (std::uint32_t j = 0; j + 1 < n; ++j) {
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segments); ++k) {
      // a and c are the same place on two neighbouring rings. With 8 segments a ring has 9
      // vertices, so j = 1, k = 0 gives 9 and 18; the two triangles share the edge from a + 1 to
      // c.
      const std::uint32_t a = j * ring + k, c = (j + 1) * ring + k;
      data.triangles.insert(data.triangles.end(), {a, c, a + 1, a + 1, c, c + 1});
    }
  }
  return data;
}

}  // namespace TolpaArrow
