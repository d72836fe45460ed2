#pragma once

// The purchase command's interface lives in board/, where the world selector buys a pack.
#include "board/purchases/IPurchaseUpgradeCommand.h"
