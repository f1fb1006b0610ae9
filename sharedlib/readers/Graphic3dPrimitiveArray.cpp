/*
 * The constructor and destructor add nothing to the members' own.
 */
#include "sharedlib/readers/Graphic3dPrimitiveArray.h"

Graphic3dPrimitiveArray::Graphic3dPrimitiveArray() = default;
Graphic3dPrimitiveArray::~Graphic3dPrimitiveArray() = default;
