#pragma once
// The 3-D model view's document: the machine-structure models the welcome page opens in it.
#include "models3d/MacViewDoc.h"
