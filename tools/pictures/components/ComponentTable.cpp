#include "tools/pictures/components/ComponentTable.h"

namespace components {

namespace {

Shape Make(Ink ink, std::initializer_list<double> v, Colour c, States s) {
    Shape shape;
    shape.ink = ink;
    int i = 0;
    for (double x : v) shape.v[i++] = x;
    shape.colour = c;
    shape.states = s;
    return shape;
}

}  // namespace

Shape Rect(double x0, double y0, double x1, double y1, Colour c, States s) {
    return Make(Ink::Rect, {x0, y0, x1, y1}, c, s);
}

Shape Disc(double cx, double cy, double r, Colour c, States s) { return Make(Ink::Disc, {cx, cy, r}, c, s); }

Shape Ring(double cx, double cy, double r, Colour c, States s) { return Make(Ink::Ring, {cx, cy, r}, c, s); }

Shape Line(double x0, double y0, double x1, double y1, Colour c, int width, States s) {
    Shape shape = Make(Ink::Line, {x0, y0, x1, y1}, c, s);
    shape.width = width;
    return shape;
}

Shape Dashed(double x0, double y0, double x1, double y1, Colour c, States s) {
    Shape shape = Make(Ink::Line, {x0, y0, x1, y1}, c, s);
    shape.dashed = true;
    return shape;
}

Shape Quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, Colour c,
           States s) {
    return Make(Ink::Quad, {x0, y0, x1, y1, x2, y2, x3, y3}, c, s);
}

Shape Arc(double cx, double cy, double r, double start, double end, Colour c, States s) {
    return Make(Ink::Arc, {cx, cy, r, start, end}, c, s);
}

Shape Text(double x, double y, const std::string& text, double size, Colour c, States s, Align align, double angle) {
    Shape shape = Make(Ink::Text, {x, y, size, angle}, c, s);
    shape.text = text;
    shape.align = align;
    return shape;
}

Shape Blended(Shape s) {
    s.blended = true;
    return s;
}

double TextWidth(const std::string& text, double size) { return 0.6 * size * double(text.size()); }

std::vector<DeviceTable> DeviceTables() {
    std::vector<DeviceTable> tables;
    AddBreakers(tables);
    AddButtons(tables);
    AddContactors(tables);
    AddJunctions(tables);
    AddLights(tables);
    AddLoads(tables);
    AddMeters(tables);
    AddPassives(tables);
    AddRelays(tables);
    AddSupplies(tables);
    AddSwitches(tables);
    AddSystems(tables);
    AddTransformers(tables);
    return tables;
}

}  // namespace components
