// Renderer: the base of every component that draws (meshes, sprites, lines, particles): its
// materials, its sorting order, and the step that turns it into triangles for a camera.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {

class DrawList;
class Material;

class Renderer : public Component {
 public:
  // Lower orders draw first; within one order, farther triangles draw first.
  int sortingOrder = 0;

  // The first shared material; null when none is set.
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copy of its first material, made from the shared one (or the default) on
  // first use; the renderer draws with the copy from then on, so changes to it stay here.
  std::shared_ptr<Material> GetMaterial();
  // The material of sub-mesh i: the i-th, else the last, else the default white lit material.
  const Material& MaterialAt(std::size_t index) const;
  static const std::shared_ptr<Material>& DefaultMaterial();

  // Adds this renderer's triangles for the list's camera. Called only for enabled renderers on
  // active nodes whose layer the camera shows.
  virtual void Collect(DrawList& list) = 0;

 protected:
  // Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<Material>> _materials;
  std::shared_ptr<Material> _instance;
};

}  // namespace Engine
