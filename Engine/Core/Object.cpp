// Engine object base.
#include "Engine/Core/Object.h"

#include <atomic>

namespace Engine {
namespace {
// Atomic, so objects created on different threads still get distinct ids, counting from 1.
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(g_nextInstanceId++) {}

Object::~Object() { _life->alive = false; }

}  // namespace Engine
