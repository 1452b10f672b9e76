// Base of the components that configure the locator on their object, each at most once.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"

namespace Quarn {

// At most one per object; its object always carries a ServiceLocator, added with the bootstrapper when missing.
class Bootstrapper : public Engine::Component {
 public:
  // The locator on the same object, fetched once and again when the cached one was destroyed.
  ServiceLocator* Container();
  // Runs Bootstrap() unless it already ran.
  void BootstrapOnDemand();
  bool HasBeenBootstrapped() const { return _hasBeenBootstrapped; }

 protected:
  void Awake() override;
  virtual void Bootstrap() = 0;

 private:
  Engine::Ref<ServiceLocator> _container;
  bool _hasBeenBootstrapped = false;
};

}  // namespace Quarn
