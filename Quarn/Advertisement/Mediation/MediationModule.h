// The ad module's type registration.
#pragma once

namespace Quarn::Advertisement::Mediation {
void RegisterMediationTypes();
}
