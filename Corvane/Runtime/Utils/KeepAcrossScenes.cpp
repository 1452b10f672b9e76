// Corvane's KeepAcrossScenes: survive scene loads without leaving the parent.
#include "Corvane/Runtime/Utils/KeepAcrossScenes.h"

#include "Engine/Core/Scene.h"

namespace Corvane::Runtime::Utils {

void KeepAcrossScenes::Awake() { Engine::SceneManager::DontDestroyOnLoad(GetNode()); }

}  // namespace Corvane::Runtime::Utils
