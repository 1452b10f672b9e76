// RectClip: a clip needs the rect it clips to.
#include "Engine/UI/RectClip.h"

#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

void RectClip::Awake() { RectTransform::Ensure(*GetNode()); }

}  // namespace Engine::UI
