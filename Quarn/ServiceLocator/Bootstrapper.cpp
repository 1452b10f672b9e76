// Bootstrapper: the one-time configuration of its object's locator.
#include "Quarn/ServiceLocator/Bootstrapper.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"

namespace Quarn {

// Makes sure the object has a locator, then lets the derived class configure it once, whether
// Awake or an earlier BootstrapOnDemand call comes first.
ServiceLocator* Bootstrapper::Container() {
  if (!_container) _container = GetComponent<ServiceLocator>();
  return _container.Get();
}

void Bootstrapper::BootstrapOnDemand() {
  if (_hasBeenBootstrapped) return;
  // Set before the call, so a Bootstrap that leads back here does not run twice.
  _hasBeenBootstrapped = true;
  Bootstrap();
}

void Bootstrapper::Awake() {
  for (Bootstrapper* other : GetNode()->GetComponents<Bootstrapper>()) {
    // One already marked for destruction does not count as a rival.
    if (other != this && !other->IsDestroyPending()) {
      Engine::Debug::LogError("Bootstrapper: an object carries one bootstrapper at most; the extra one is removed", this);
      _hasBeenBootstrapped = true;  // it never configures anything
      Engine::Destroy(this);
      return;
    }
  }
  if (!GetComponent<ServiceLocator>()) GetNode()->AddComponent<ServiceLocator>();
  BootstrapOnDemand();
}

}  // namespace Quarn
