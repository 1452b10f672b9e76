// Reading a level file's text from the packaged resources.
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelFile.h"

#include "Platform/Storage/Resources.h"

namespace TolpaArrow {

std::optional<std::string> LevelFile::Text() const {
  if (_text) return _text;
  if (!IsPresent()) return std::nullopt;
  return Platform::Resources::LoadText("levels", _name, "json");  // a refused name is logged there
}

}  // namespace TolpaArrow
