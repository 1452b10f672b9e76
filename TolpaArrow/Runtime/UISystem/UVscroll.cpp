// UVscroll: the renderer's material and its offset from the game time.
#include "TolpaArrow/Runtime/UISystem/UVscroll.h"

#include <glm/glm.hpp>

#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Graphic.h"

namespace TolpaArrow {

void UVscroll::Start() {
  if (auto* renderer = GetComponent<Engine::Renderer>()) {
    rend = renderer;
  } else if (auto* graphic = GetComponent<Engine::UI::Graphic>()) {
    rend = graphic;
  }
}

Engine::Material* UVscroll::ScrolledMaterial() {
  Engine::Component* component = rend.Get();
  if (auto* graphic = dynamic_cast<Engine::UI::Graphic*>(component)) {
    return materialId == 0 ? &graphic->GetMaterial() : nullptr;  // a graphic has one
  }
  auto* renderer = dynamic_cast<Engine::Renderer*>(component);
  if (!renderer || materialId < 0) return nullptr;
  // The renderer's own copy of its first material; the others are its shared ones.
  if (materialId == 0) return renderer->GetMaterial().get();
  const auto& shared = renderer->SharedMaterials();
  return static_cast<std::size_t>(materialId) < shared.size() ? shared[static_cast<std::size_t>(materialId)].get() : nullptr;
}

void UVscroll::Update() {
  if (Engine::Material* material = ScrolledMaterial()) {
    const float time = Engine::Time::GameTime();
    material->SetTextureOffset(Engine::Material::MAIN_TEXTURE, {time * scrollSpeedX, time * scrollSpeedY});
  }
}

}  // namespace TolpaArrow
