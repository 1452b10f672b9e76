// The ad module's object dump for its debug texts: the console's dump under the module's own name, so the
// two give the same text for every object.
#pragma once

#include "Quarn/console/ClassUtility.h"

namespace Quarn::Advertisement::Mediation {

using ClassUtility = Quarn::ClassUtility;

}  // namespace Quarn::Advertisement::Mediation
