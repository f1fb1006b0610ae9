/*
 * Turns a recipe text into one solid. Build splits the text at ";" with Split, has Primitive make
 * a solid from each item, and joins it to or cuts it from what it has so far, so the order of the
 * items matters. Primitive reads the numbers by position and gets its local axes from AxisOf and
 * Frame. No state is kept between calls.
 */
#include "ModelShapes.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <sstream>
#include <stdexcept>

// Only the ends of an item are trimmed, so "box 1 2 3 ; ; cyl 4" gives "box 1 2 3" and "cyl 4".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, separator)) {
        const size_t a = item.find_first_not_of(" \t"), b = item.find_last_not_of(" \t");
        if (a != std::string::npos) out.push_back(item.substr(a, b - a + 1));
    }
    return out;
}

namespace {

gp_Dir AxisOf(const std::string& name) {
    if (name == "X") return gp::DX();
    if (name == "Y") return gp::DY();
    if (name == "Z" || name.empty()) return gp::DZ();
    throw std::runtime_error("unknown axis " + name);
}

// A frame at the point whose Z is the axis (X for an axis along Z, else Z).
gp_Ax2 Frame(double x, double y, double z, const gp_Dir& axis) {
    // The X direction given must not be parallel to the axis, or gp_Ax2 throws. For an axis along
    // X the local X is the world's Z and the local Y is the world's -Y; OnCircle in
    // ModelTables.cpp counts on this.
    return gp_Ax2(gp_Pnt(x, y, z), axis, axis.IsParallel(gp::DZ(), 1e-9) ? gp::DX() : gp::DZ());
}

TopoDS_Shape Primitive(const std::string& op) {
    std::istringstream in(op);
    std::string kind;
    in >> kind;
    std::vector<double> n;
    std::string word;
    std::string axis;
    while (in >> word) {
        // A word such as "X" makes stod throw, and the handler then takes it as the axis.
        try {
            size_t used = 0;
            n.push_back(std::stod(word, &used));
            if (used != word.size()) throw std::invalid_argument(word);
        } catch (const std::invalid_argument&) {
            axis = word;
        }
    }
    auto need = [&](size_t count) {
        // Each branch calls this before it indexes n, so a short recipe ends in a message and not
        // in a read past the end.
        if (n.size() != count) throw std::runtime_error("\"" + op + "\" needs " + std::to_string(count) + " numbers");
    };
    if (kind == "box") {
        need(6);
        return BRepPrimAPI_MakeBox(gp_Pnt(n[3], n[4], n[5]), n[0], n[1], n[2]).Shape();
    }
    if (kind == "cyl") {
        need(5);
        // Recipes give diameters, the library takes radii, hence the halves here and below.
        return BRepPrimAPI_MakeCylinder(Frame(n[2], n[3], n[4], AxisOf(axis)), n[0] / 2, n[1]).Shape();
    }
    if (kind == "tube") {
        need(6);
        const gp_Ax2 frame = Frame(n[3], n[4], n[5], AxisOf(axis));
        const TopoDS_Shape outer = BRepPrimAPI_MakeCylinder(frame, n[0] / 2, n[2]).Shape();
        // The bore runs past both ends so that no face of zero thickness is left.
        gp_Ax2 longer = frame;
        // A tube of length 51 gets a bore from -1 to 52.
        longer.Translate(gp_Vec(frame.Direction()) * -1.0);
        return BRepAlgoAPI_Cut(outer, BRepPrimAPI_MakeCylinder(longer, n[1] / 2, n[2] + 2).Shape()).Shape();
    }
    if (kind == "cone") {
        need(6);
        return BRepPrimAPI_MakeCone(Frame(n[3], n[4], n[5], AxisOf(axis)), n[0] / 2, n[1] / 2, n[2]).Shape();
    }
    if (kind == "holes") {
        need(7);
        const gp_Dir dir = AxisOf(axis);
        const gp_Ax2 centre = Frame(n[4], n[5], n[6], dir);
        TopoDS_Shape all;
        for (int i = 0; i < int(n[0]); ++i) {
            // The half step keeps holes off the local X axis: four holes lie at 45, 135, 225 and
            // 315 degrees.
            const double a = 2 * M_PI * (i + 0.5) / n[0];
            const gp_Vec offset = gp_Vec(centre.XDirection()) * (std::cos(a) * n[2] / 2) + gp_Vec(centre.YDirection()) * (std::sin(a) * n[2] / 2);
            gp_Ax2 at = centre;
            at.Translate(offset);
            const TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(at, n[1] / 2, n[3]).Shape();
            // The first hole is taken as it is, since there is no solid yet to fuse it with.
            all = all.IsNull() ? hole : BRepAlgoAPI_Fuse(all, hole).Shape();
        }
        return all;
    }
    throw std::runtime_error("unknown primitive \"" + kind + "\"");
}

}  // namespace

TopoDS_Shape Build(const std::string& recipe) {
    TopoDS_Shape shape;
    for (std::string op : Split(recipe, ';')) {
        // Split leaves out empty items, so op[0] exists.
        const bool cut = op[0] == '-';
        if (cut) op.erase(0, 1);
        const TopoDS_Shape piece = Primitive(op);
        // Tested before the cut, so the first primitive is the base even with a "-". An empty
        // recipe returns a null shape.
        if (shape.IsNull()) shape = piece;
        else if (cut) shape = BRepAlgoAPI_Cut(shape, piece).Shape();
        else shape = BRepAlgoAPI_Fuse(shape, piece).Shape();
    }
    return shape;
}

