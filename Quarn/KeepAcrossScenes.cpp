// Quarn's KeepAcrossScenes: detach from the parent, then survive scene loads.
#include "Quarn/KeepAcrossScenes.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"

namespace Quarn {

void KeepAcrossScenes::Awake() {
  GetNode()->SetParent(nullptr);
  Engine::SceneManager::DontDestroyOnLoad(GetNode());
}

}  // namespace Quarn
