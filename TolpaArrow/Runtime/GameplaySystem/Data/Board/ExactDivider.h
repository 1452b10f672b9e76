// Division by a divisor fixed at run time as one multiply and one shift, exact for every 31-bit value.
#pragma once

#include <bit>
#include <cstdint>

namespace TolpaArrow {

// With l = ceil(log2 d) and m = ceil(2^(31 + l) / d), floor(n / d) = (n * m) >> (31 + l) for every
// 0 <= n < 2^31; m has at most 33 bits, so the product fits in 64.
class ExactDivider {
 public:
  explicit ExactDivider(std::uint32_t divisor)
      : _shift(31 + std::bit_width(divisor - 1)),
        _multiplier(((std::uint64_t{1} << _shift) + divisor - 1) / divisor) {}

  std::uint32_t Quotient(std::uint32_t value) const {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(value) * _multiplier) >> _shift);
  }

 private:
  int _shift;
  std::uint64_t _multiplier;
};

}  // namespace TolpaArrow
