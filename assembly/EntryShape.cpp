/*
 * Reads STEP geometry into a shape the caller keeps and makes placed display shapes from it.
 * Placing works on a copy, so the kept geometry stays unmoved for the next build.
 */
#include "assembly/EntryShape.h"

#include "assembly/AssemblyMsgSink.h"
#include "models3d/StepBrepExchange.h"

#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Quantity_Color.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

#include <cstdio>

namespace KAM {

TopoDS_Shape ReadStepShape(const std::string& file) {
    const opencascade::handle<AIS_Shape> read = ReadStepFile(file);
    if (read.IsNull()) return {};
    return read->Shape();
}

bool EnsureEntryShape(TopoDS_Shape& shape, const std::string& file, const std::function<std::string()>& errorText) {
    if (!shape.IsNull()) return true;
    shape = ReadStepShape(file);
    if (!shape.IsNull()) return true;
    // The text is composed only on this path, so a successful build never pays for it.
    SendAssemblyError(errorText());
    return false;
}

opencascade::handle<AIS_Shape> MakePlacedShape(const TopoDS_Shape& shape, const gp_Trsf& trsf) {
    // A thrown failure and an unfinished transform both end in a null handle, so callers need just
    // one test.
    try {
        BRepBuilderAPI_Transform move(shape, trsf, Standard_True);
        if (!move.IsDone()) return {};
        return new AIS_Shape(move.Shape());
    } catch (const Standard_Failure& failure) {
        std::fprintf(stderr, "shape not placed: %s\n", failure.GetMessageString());
        return {};
    }
}

bool IsNamedMaterial(int material) { return material >= 0 && material <= 18; }

Quantity_Color ViewerColour(unsigned rgb) {
    // Red is the lowest byte: 0x000080FF gives red 255/255 = 1, green 128/255, about 0.502, and
    // blue 0.
    return Quantity_Color((rgb & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb >> 16 & 0xFF) / 255.0, Quantity_TOC_sRGB);
}

}  // namespace KAM
