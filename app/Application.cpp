// Composition root.
#include "app/Application.h"

#include "Engine/Core/Runtime.h"

namespace App {
int Main(int, char**) {
  Engine::Runtime::Get().Frame(1.0 / 60);
  return 0;
}
}  // namespace App
