// Base fixture (header-only; this file keeps the support library non-empty).
#include "EngineTest.h"
