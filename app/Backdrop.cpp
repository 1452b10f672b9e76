// Backdrop scene.
#include "app/Backdrop.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"

namespace App {

// Puts a one-camera scene in slot 0 of the runtime; the camera node is built only when the scene's
// callback runs, and a second call changes nothing.
void RegisterBackdropScene() {
  auto& runtime = Engine::Runtime::Get();
  if (runtime.HasScene(0)) return;
  runtime.RegisterScene(0, {"Backdrop", {}, [] {
                              auto* camera = Engine::Node::Create("Main Camera")->AddComponent<Engine::Camera>();
                              camera->isMain = true;
                              camera->backgroundColor = {0.13f, 0.18f, 0.27f, 1.0f};
                            }});
}

}  // namespace App
