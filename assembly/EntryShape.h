#pragma once
// The one procedure by which a part, a reference shape and a tool get their display shape: the
// library entry's geometry is read from its STEP file at the first build that needs it and kept
// for every later build, so each file is read once per model; a file that gives no shape is
// reported and tried again at the next build.
#include <Standard_Handle.hxx>

#include <functional>
#include <string>

class AIS_Shape;
class Quantity_Color;
class TopoDS_Shape;
class gp_Trsf;

namespace KAM {

// True when the entry's shape is there afterwards; otherwise the error text is sent to the sink.
bool EnsureEntryShape(TopoDS_Shape& shape, const std::string& file, const std::function<std::string()>& errorText);

// The shape read from a STEP file, or a null shape (for reference shapes, read at once).
TopoDS_Shape ReadStepShape(const std::string& file);

// A new displayable shape on a copy of the geometry moved by the transform; null when the
// geometry cannot be moved.
opencascade::handle<AIS_Shape> MakePlacedShape(const TopoDS_Shape& shape, const gp_Trsf& trsf);

// The library's materials 0 .. 18 are named alike here; 19 and 20 (default and user-defined)
// and anything else leave an object's material as it is.
bool IsNamedMaterial(int material);
// 0x00BBGGRR as a colour of the viewer.
Quantity_Color ViewerColour(unsigned rgb);

}  // namespace KAM
