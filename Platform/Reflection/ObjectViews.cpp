// The simple names of compiler type spellings.
#include "Platform/Reflection/ObjectViews.h"

namespace Platform::Reflection::detail {

// Keeps what follows the last `::` outside angle brackets and parentheses: `A::Box<B::C>` gives
// `Box<B::C>`, because the inner `::` sits at depth 1. A name without `::` comes back whole.
std::string LastSegment(std::string_view qualified) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    const char c = qualified[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
  }
  return std::string(qualified.substr(start));
}

}  // namespace Platform::Reflection::detail
