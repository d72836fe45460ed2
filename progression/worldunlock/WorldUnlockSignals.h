#pragma once

// The unlock signals live in board/, where the world selector fires them.
#include "board/worldunlock/WorldUnlockSignals.h"
