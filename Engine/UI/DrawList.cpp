// The UI's per-frame draw list.
#include "Engine/UI/DrawList.h"

namespace Engine::UI {

// Stores quads and texts in separate vectors and their common draw order as commands holding a
// kind and an index. Clear empties the four vectors together, since stored indices point between
// them.
void DrawList::Clear() {
  _commands.clear();
  _quads.clear();
  _texts.clear();
  _clips.clear();
}

int DrawList::AddClip(const Rect& rect) {
  _clips.push_back(rect);
  return static_cast<int>(_clips.size()) - 1;
}

void DrawList::AddQuad(DrawQuad quad) {
  // The size before the push is the new quad's index, so the command goes first.
  _commands.push_back({DrawCommand::Kind::Quad, _quads.size()});
  _quads.push_back(std::move(quad));
}

void DrawList::AddText(DrawText text) {
  _commands.push_back({DrawCommand::Kind::Text, _texts.size()});
  _texts.push_back(std::move(text));
}

}  // namespace Engine::UI
