#pragma once
// The one graphic driver of the process, on the X display of the application (or of DISPLAY when
// the application has none), shared by every Open CASCADE viewer. It is made on first use without
// a GL context: the first view makes that. When it cannot be made, "Fatal Error in graphic
// initialisation" is shown once and every later call answers null at once.
//
// Views are drawn by the toolkit's GL widgets (models3d/gui/OccViewHost.h): a driver never swaps
// buffers itself and keeps its pictures opaque, so the widget's frame buffer composes as it is.
#include <Standard_Handle.hxx>

class Graphic3d_GraphicDriver;
class V3d_Viewer;

opencascade::handle<Graphic3d_GraphicDriver> GetGraphicDriver();
// A driver of its own on the same display, for a viewer that lives in a window of its own (a
// dialog): GL contexts of different top-level windows share nothing. Null when none can be made;
// the caller reports it.
opencascade::handle<Graphic3d_GraphicDriver> MakeOwnGraphicDriver();

// The lights of the model viewers: a head light from above left of the eye, so that the faces of
// a part seen from an axonometric direction are shaded apart, and the ambient light.
void SetModelLights(const opencascade::handle<V3d_Viewer>& viewer);

// For tests: forget the driver, so that the next call makes one again (and may fail again); and
// make the next driver on the named X display (null: the application's again).
void ResetGraphicDriverForTests();
void UseDisplayForTests(const char* displayName);
