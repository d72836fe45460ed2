#pragma once

// The rules' interface lives with the world selector in board/, which reads the rule in force.
#include "board/worldunlock/IWorldUnlockStrategy.h"
