// MeshRenderer: draws the mesh of the MeshFilter on its node, one material per sub-mesh, shaded
// per vertex by each material's shader and back-face culled.
#pragma once

#include "Engine/Render/Renderer.h"

namespace Engine {

class Mesh;

class MeshRenderer : public Renderer {
 public:
  // Draw both faces of every triangle (for open or flat meshes seen from either side).
  bool doubleSided = false;

  void Collect(DrawList& list) override;
};

}  // namespace Engine
