#pragma once

// The store front lives in board/, where the world selector reads the catalogue.
#include "board/purchases/IPurchases.h"
