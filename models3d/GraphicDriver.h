#pragma once
// The one graphic driver of the process, on the X display of the application (or of DISPLAY when
// the application has none), shared by every Open CASCADE viewer. It is made on first use without
// a GL context: the first view makes that. When it cannot be made, "Fatal Error in graphic
// initialisation" is shown once and every later call answers null at once.
#include <Standard_Handle.hxx>

class Graphic3d_GraphicDriver;

opencascade::handle<Graphic3d_GraphicDriver> GetGraphicDriver();

// For tests: forget the driver, so that the next call makes one again (and may fail again); and
// make the next driver on the named X display (null: the application's again).
void ResetGraphicDriverForTests();
void UseDisplayForTests(const char* displayName);
