#pragma once
// The 3-D model view's document: the machine-structure models the welcome page opens in it.
#include "app/documents/Document.h"

class CMacViewDoc : public CDocument {};
