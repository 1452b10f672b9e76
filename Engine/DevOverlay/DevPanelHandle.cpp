// Removal of a developer panel by its handle.
#include "Engine/DevOverlay/DevPanelHandle.h"

#include "Engine/DevOverlay/DevPanels.h"

namespace Engine {

DevPanelHandle& DevPanelHandle::operator=(DevPanelHandle&& other) noexcept {
  if (this != &other) {
    Remove();
    _id = other._id;
    other._id = 0;
  }
  return *this;
}

void DevPanelHandle::Remove() {
  if (_id != 0) DevPanels::Remove(_id);
  _id = 0;
}

}  // namespace Engine
