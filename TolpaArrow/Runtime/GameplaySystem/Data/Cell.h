// A board cell by column and row.
#pragma once

namespace TolpaArrow {

struct Cell {
  int x = 0;
  int y = 0;

  bool operator==(const Cell&) const = default;
};

}  // namespace TolpaArrow
