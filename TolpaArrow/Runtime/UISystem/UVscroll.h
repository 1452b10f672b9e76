// UVscroll: scrolls the "_MainTex" texture of one of the element's materials at a steady speed (texture
// widths per second of game time): the drifting pattern of the menus. The renderer is the element's 3D
// renderer, or its UI graphic.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Material;
}

namespace TolpaArrow {

class UVscroll : public Engine::Component {
 public:
  int materialId = 0;  // index into the renderer's materials
  float scrollSpeedX = 0.5f;
  float scrollSpeedY = 0.5f;
  Engine::Ref<Engine::Component> rend;

  // The material scrolled; null without a renderer or past its materials.
  Engine::Material* ScrolledMaterial();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::UVscroll, "", "UVscroll");
