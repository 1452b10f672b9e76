// Renderer materials and registration.
#include "Engine/Render/Renderer.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/RenderWorld.h"

namespace Engine {

const std::shared_ptr<Material>& Renderer::DefaultMaterial() {
  // Never handed out for writing: GetMaterial copies it.
  static const auto material = std::make_shared<Material>("Default");
  return material;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }

// Replaces only the first material and leaves those of further sub-meshes alone.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
  } else {
    _materials.front() = std::move(material);
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { _materials = std::move(materials); }

std::shared_ptr<Material> Renderer::GetMaterial() {
  // The copy is reused only while it is still the first material. Once another shared material has
  // been set, the next call copies that one instead, and the old copy is dropped.
  if (_instance && !_materials.empty() && _materials.front() == _instance) return _instance;
  const auto source = SharedMaterial();
  _instance = std::make_shared<Material>(source ? *source : *DefaultMaterial());
  _instance->name += " (Instance)";
  SetSharedMaterial(_instance);
  return _instance;
}

// The empty case must come first, since size() - 1 would wrap around. With two materials, index 5
// is clamped to 1. A null entry also falls back to the default, so the reference is valid in every
// case.
const Material& Renderer::MaterialAt(std::size_t index) const {
  if (_materials.empty()) return *DefaultMaterial();
  const auto& material = _materials[std::min(index, _materials.size() - 1)];
  return material ? *material : *DefaultMaterial();
}

void Renderer::OnEnable() { RenderWorld::Add(this); }
void Renderer::OnDisable() { RenderWorld::Remove(this); }

}  // namespace Engine
