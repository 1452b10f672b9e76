// NodeTemplate: what a designer would call a prefab: a function that builds a node tree under a parent
// (a root of the active scene when null) and answers its root.
#pragma once

#include <functional>

namespace Engine {
class Node;
}

namespace TolpaArrow {

using NodeTemplate = std::function<Engine::Node*(Engine::Node* parent)>;

}  // namespace TolpaArrow
