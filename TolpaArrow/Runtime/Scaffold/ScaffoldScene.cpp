// The scaffold's main scene.
#include "TolpaArrow/Runtime/Scaffold/ScaffoldScene.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayEventLog.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/Scaffold/ScaffoldFlow.h"

namespace TolpaArrow {

void ScaffoldScene::Register() {
  auto& runtime = Engine::Runtime::Get();
  if (runtime.HasScene(BUILD_INDEX)) return;
  runtime.RegisterScene(BUILD_INDEX, {"Main", {}, [] { Build(); }});
}

void ScaffoldScene::Build() {
  const BoardRig rig = BoardRig::Create();
  rig.manager->GetNode()->AddComponent<GameplayEventLog>()->gameplayManager = rig.manager;
  Engine::Node::Create("Scaffold")->AddComponent<ScaffoldFlow>()->gameplayManager = rig.manager;
}

}  // namespace TolpaArrow
