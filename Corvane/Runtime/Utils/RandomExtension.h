// In-place shuffles of lists and arrays, drawing from the shared random generator.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "Corvane/Runtime/Utils/Random.h"

namespace Corvane::Runtime::Utils {

// Fisher-Yates from the end; fewer than two items are left as they are.
struct RandomExtension {
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = Random::Range(0, n);
      --n;
      std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }

  template <typename T>
  static void Shuffle(std::span<T> array) {
    for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) {
      const int j = Random::Range(0, i + 1);
      std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
  }

  template <typename T, std::size_t N>
  static void Shuffle(T (&array)[N]) {
    Shuffle(std::span<T>(array));
  }
};

}  // namespace Corvane::Runtime::Utils
