// MeshFilter: holds the mesh that the MeshRenderer on the same node draws.
#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Render/Mesh.h"

namespace Engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
