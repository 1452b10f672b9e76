// Which mediation SDK the ad module talks to.
#include "Platform/Sdk/Mediation/IMediationSdk.h"

#include "Platform/Sdk/Mediation/MediationSdk.h"
#include "Platform/StaticState.h"

namespace Platform::Sdk::Mediation {
namespace {

// Holds the installed SDK as a plain pointer that is never deleted here, so its owner must keep it
// alive until Install replaces it; while it is null, Current falls back to MediationSdk::Default.
IMediationSdk*& Installed() {
  static IMediationSdk* sdk = nullptr;
  static StaticStateRegistration registration("Platform.Sdk.Mediation.Installed", [] { Installed() = nullptr; });
  return sdk;
}

}  // namespace

IMediationSdk& IMediationSdk::Current() {
  IMediationSdk* installed = Installed();
  return installed ? *installed : MediationSdk::Default();
}

void IMediationSdk::Install(IMediationSdk* sdk) { Installed() = sdk; }

}  // namespace Platform::Sdk::Mediation
