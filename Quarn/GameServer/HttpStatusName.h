// The name of an HTTP status in the standard list, without spaces ("NotFound"), or its number.
#pragma once

#include <string>

namespace Quarn::GameServer {

// "Unauthorized" for 401, "InternalServerError" for 500, "0" when no response arrived, "499" for a status
// without a name.
std::string HttpStatusName(int status);

}  // namespace Quarn::GameServer
