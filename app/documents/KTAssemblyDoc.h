#pragma once
// The assembly lab's document.
#include "app/documents/Document.h"

class CKTAssemblyDoc : public CDocument {};
