// Writes the component folder of every lab device from its table (components/*.cpp):
//   make_components <Component folder>
// writes <Component folder>/<class>/<device>/: "infor2D.txt" (description), "action2D<n>.txt" (one
// frame a display state), the ".cir" drawings of the front, "linksocket.txt" (the terminals) and,
// for a cable, "cable.ini" (its ends).
// The build runs it into the installation tree; every folder of a table is written anew.
#include "tools/pictures/components/ComponentTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace components;

namespace {

// Limits of the picture files the lab reads.
constexpr int kMaxStates = 20;
// WriteComponent refuses a device whose shapes split into more parts than this. With kPartStep the
// 50th part still lies at z = 49 * 0.02 = 0.98.
constexpr int kMaxParts = 50;
// Picture parts are stacked this far apart in z, in the order they are painted.
constexpr double kPartStep = 0.02;

const Colour kRecess{0.12f, 0.12f, 0.13f};
const Colour kMetal{0.80f, 0.80f, 0.78f};
const Colour kRim{0.50f, 0.50f, 0.50f};
const Colour kSlot{0.33f, 0.33f, 0.35f};
const Colour kPlate{0.62f, 0.62f, 0.60f};

// Rounds to three decimals and cuts trailing zeros: 2.5 becomes "2.500" and then "2.5", 3 becomes
// "3.000", "3." and then "3". Fixed notation with three decimals has a point in it, so the
// zero-stripping loop stops there and cannot eat the zeros of 100. std::to_chars ignores the
// locale, so the decimal sign stays a point.
std::string Num(double v) {
    // Values that would round to zero are set to it first, or a small negative one would come out
    // as "-0".
    if (std::fabs(v) < 0.0005) v = 0.0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
    std::string s(buffer, result.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Colours hold floats; the three decimals hide the widening error, so 0.12f still gives "0.12".
std::string Num(float v) { return Num(double(v)); }

std::string ColourText(const Colour& c) { return Num(c.r) + " " + Num(c.g) + " " + Num(c.b) + " " + Num(c.a); }

// Exact comparison is enough here: a needless difference only costs one more "material" line in
// Drawing.
bool SameColour(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

Colour Darker(const Colour& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The order in which a picture part draws its kinds: backgrounds, lines, texts, circles, arcs,
// solids. A run of shapes that keeps this order can share a part.
int Rank(Ink ink) {
    // Parts compares these numbers and starts a new part when one falls. Disc and Ring share a
    // rank because Drawing writes both under "circle", so they may alternate within a part.
    switch (ink) {
        case Ink::Rect: return 0;
        case Ink::Line: return 1;
        case Ink::Text: return 2;
        case Ink::Disc:
        case Ink::Ring: return 3;
        case Ink::Arc: return 4;
        case Ink::Quad: return 5;
    }
    return 0;
}

// One ".cir" file. Its shapes share states and blending, since Frame can show, hide or blend a
// part only as a whole.
struct Part {
    std::string name;
    std::vector<Shape> shapes;
    States states = kEveryState;
    bool blended = false;
};

// Shapes that belong together, in painting order; "what" goes into the file names of the parts
// made from them.
struct Group {
    std::string what;
    std::vector<Shape> shapes;
};

// ---- the drawing of the terminals -------------------------------------------------------------

bool IsRect(const Terminal& t) { return t.height > 0; }

// Half the extent of the dark recess around a terminal, its margin included. For a round terminal
// this is the radius Screws draws; Markings starts from it to keep texts clear of the recess.
double HalfWidth(const Terminal& t) { return IsRect(t) ? t.size / 2 + 1.0 : t.size / 2 + 1.2; }
double HalfHeight(const Terminal& t) { return IsRect(t) ? t.height / 2 + 1.0 : t.size / 2 + 1.2; }

// An explicit side wins. Auto puts the marking on the side facing the middle of the housing. The
// offsets are measured against the half extents, so a long housing does not favour one axis: with
// an outline of 0,0 to 100,50, a terminal at 90,30 has 40/50 = 0.8 across and 5/25 = 0.2 up, which
// gives Left. Ties go to Above or Below.
Side MarkingSide(const DeviceTable& d, const Terminal& t) {
    if (t.side != Side::Auto) return t.side;
    const double cx = (d.outline[0] + d.outline[2]) / 2, cy = (d.outline[1] + d.outline[3]) / 2;
    const double hw = (d.outline[2] - d.outline[0]) / 2, hh = (d.outline[3] - d.outline[1]) / 2;
    const double dx = t.x - cx, dy = t.y - cy;
    if (std::fabs(dx) / hw > std::fabs(dy) / hh) return dx > 0 ? Side::Left : Side::Right;
    return dy > 0 ? Side::Below : Side::Above;
}

// Loops once per kind of shape instead of once per terminal. That way the ranks never fall from
// one shape to the next and all screws fit into one part; going terminal by terminal, a
// rectangular one after any other would open a new part and use up kMaxParts.
Group Screws(const DeviceTable& d) {
    Group g{"screws", {}};
    for (const Terminal& t : d.terminals)
        if (IsRect(t)) g.shapes.push_back(Rect(t.x - HalfWidth(t), t.y - HalfHeight(t), t.x + HalfWidth(t), t.y + HalfHeight(t), kRecess));
    for (const Terminal& t : d.terminals)
        if (IsRect(t)) g.shapes.push_back(Rect(t.x - t.size / 2, t.y - t.height / 2, t.x + t.size / 2, t.y + t.height / 2, kPlate));
    for (const Terminal& t : d.terminals)
        if (!IsRect(t)) g.shapes.push_back(Disc(t.x, t.y, HalfWidth(t), kRecess));
    // Radius of the screw head: 0.42 of the smaller side leaves a strip of the plate or recess
    // visible around it.
    auto head = [](const Terminal& t) { return (IsRect(t) ? std::min(t.size, t.height) : t.size) * 0.42; };
    for (const Terminal& t : d.terminals) g.shapes.push_back(Disc(t.x, t.y, head(t), kMetal));
    for (const Terminal& t : d.terminals) g.shapes.push_back(Ring(t.x, t.y, head(t), kRim));
    return g;
}

// The slots of the screw heads and the markings beside them.
Group Markings(const DeviceTable& d) {
    Group g{"markings", {}};
    for (const Terminal& t : d.terminals) {
        // Half the slot length, 0.6 of the head's radius: a terminal of size 10 has a head of
        // radius 4.2 and slots reaching 2.52 from the centre.
        const double r = (IsRect(t) ? std::min(t.size, t.height) : t.size) * 0.42 * 0.6;
        g.shapes.push_back(Line(t.x - r, t.y, t.x + r, t.y, kSlot, 2));
        g.shapes.push_back(Line(t.x, t.y - r, t.x, t.y + r, kSlot, 2));
    }
    // A second loop, so that all slots come before the first text and the group stays in rank
    // order.
    for (const Terminal& t : d.terminals) {
        if (t.marking.empty()) continue;
        const double s = d.markingSize;
        const double w = TextWidth(t.marking, s);
        double x = t.x, y = t.y;
        switch (MarkingSide(d, t)) {
            // Text is placed by its centre, and 0.33 * s is the half height Drawing also assumes.
            // For a rectangular terminal 8 high and s = 3 the shift is 5 + 0.6 + 0.99 = 6.59,
            // which leaves a gap of 0.6 to the recess.
            case Side::Above: y += HalfHeight(t) + 0.6 + 0.33 * s; break;
            case Side::Below: y -= HalfHeight(t) + 0.6 + 0.33 * s; break;
            case Side::Left: x -= HalfWidth(t) + 0.8 + w / 2; break;
            case Side::Right: x += HalfWidth(t) + 0.8 + w / 2; break;
            // None leaves the terminal unmarked: "continue" goes on with the next terminal and
            // skips the text below. MarkingSide has already resolved Auto, which is listed only to
            // complete the switch.
            case Side::Auto:
            case Side::None: continue;
        }
        g.shapes.push_back(Text(x, y, t.marking, s, d.marking));
    }
    return g;
}

// The darker full outline stays visible as an edge 0.8 wide around the inner face, so it has to
// come first.
Group Housing(const DeviceTable& d) {
    const double* o = d.outline;
    return {"housing",
            {Rect(o[0], o[1], o[2], o[3], Darker(d.housing, 0.6f)),
             Rect(o[0] + 0.8, o[1] + 0.8, o[2] - 0.8, o[3] - 0.8, d.housing)}};
}

// Splits the groups, in painting order, into parts: a new part where the states or the blending
// change or where a shape would be drawn before the one listed ahead of it.
std::vector<Part> Parts(const DeviceTable& d, const std::vector<Group>& groups) {
    std::vector<Part> parts;
    for (const Group& g : groups) {
        // Set for each group, so groups never share a part even if states and ranks would allow
        // it. It also has to be tested first below, as parts.back() is not valid while the list is
        // empty. A group without shapes yields no part.
        bool fresh = true;
        for (const Shape& s : g.shapes) {
            if (fresh || parts.back().states != s.states || parts.back().blended != s.blended ||
                Rank(parts.back().shapes.back().ink) > Rank(s.ink)) {
                Part p;
                p.states = s.states;
                p.blended = s.blended;
                p.name = g.what;
                if (s.states != kEveryState)
                    for (int n = 1; n <= int(d.states.size()); ++n)
                        if (s.states & State(n)) p.name += "_" + d.states[n - 1];
                parts.push_back(p);
                fresh = false;
            }
            parts.back().shapes.push_back(s);
        }
    }
    // The numbers can be given only after splitting. They equal the FILE numbers in Description
    // and the part numbers in Frame, and keep names apart when one group gives several parts, as
    // in "02_front.cir" and "03_front.cir".
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        parts[i].name = (number.size() < 2 ? "0" : "") + number + "_" + parts[i].name + ".cir";
    }
    return parts;
}

// ---- the files ----------------------------------------------------------------------------------

std::string Word(std::string text) {
    // The files separate their fields by spaces, so a name or text containing one would otherwise
    // be read as two fields.
    std::replace(text.begin(), text.end(), ' ', '$');
    return text;
}

// Writes a part as headings, colours and data lines, repeating a heading or colour only when it
// changes. The shapes keep their order, so whatever is painted later stays later in the file.
std::string Drawing(const Part& part, double z) {
    std::ostringstream out;
    out << "; " << part.name << "\n";
    out << "offset 0 0 " << Num(z) << "\n";
    std::string section;
    // The colour each kind was last given; texts of both kinds share one, and so do the line kinds.
    std::vector<std::pair<std::string, Colour>> colours;
    bool angled = false;
    for (const Shape& s : part.shapes) {
        const double* v = s.v;
        std::string kind, slot, data;
        switch (s.ink) {
            case Ink::Rect:
                kind = slot = "background";
                // The smaller corner goes first, so a table may name any two opposite corners.
                data = Num(std::min(v[0], v[2])) + "," + Num(std::min(v[1], v[3])) + " " + Num(std::max(v[0], v[2])) +
                       "," + Num(std::max(v[1], v[3]));
                break;
            case Ink::Disc:
            case Ink::Ring:
                kind = slot = "circle";
                // The sign of the radius tells the two apart: negative for a filled disc, positive
                // for a ring.
                data = Num(v[0]) + "," + Num(v[1]) + " " + Num(s.ink == Ink::Disc ? -v[2] : v[2]);
                break;
            case Ink::Line:
                // Dashes take precedence over width; a dashed line has just one thickness.
                kind = s.dashed ? "dline" : s.width >= 4 ? "line3" : s.width >= 2 ? "line2" : "line";
                slot = "line";
                data = Num(v[0]) + "," + Num(v[1]) + " " + Num(v[2]) + "," + Num(v[3]);
                break;
            case Ink::Quad:
                kind = slot = "solid";
                for (int i = 0; i < 4; ++i) data += (i ? " " : "") + Num(v[2 * i]) + "," + Num(v[2 * i + 1]);
                break;
            case Ink::Arc:
                kind = slot = "arc";
                data = Num(v[0]) + "," + Num(v[1]) + " " + Num(v[2]) + " " + Num(v[3]) + " " + Num(v[4]);
                break;
            case Ink::Text: {
                const double size = v[2], angle = v[3];
                const double w = TextWidth(s.text, size);
                // The entry wants the start of the text's base line, while the shape gives an
                // anchor at its left, middle or right and at half height. A centred text 12 wide
                // of size 3 starts at dx = -6, dy = -0.99.
                const double dx = s.align == Align::Left ? 0.0 : s.align == Align::Right ? -w : -w / 2;
                const double dy = -0.33 * size;
                const double a = angle * 3.14159265358979323846 / 180.0;
                // The offset is turned with the text, so the text rotates about its anchor. At 90
                // degrees the example above starts at 0.99 to the right of the anchor and 6 below
                // it.
                const double x = v[0] + dx * std::cos(a) - dy * std::sin(a);
                const double y = v[1] + dx * std::sin(a) + dy * std::cos(a);
                // A "text" entry takes the angle of an angled text before it, so after one every
                // text of the part is written with its own angle.
                angled = angled || angle != 0.0;
                slot = "text";
                if (angled) {
                    kind = "atext";
                    data = Num(x) + "," + Num(y) + "," + Num(angle) + " " + Word(s.text) + " " + Num(size);
                } else {
                    kind = "text";
                    data = Num(x) + "," + Num(y) + " " + Word(s.text) + " " + Num(size);
                }
                break;
            }
        }
        // The heading has to precede the colour and the data that belong to it.
        if (kind != section) {
            out << kind << "\n";
            section = kind;
        }
        // Looked up by slot, not by heading: a red "line" followed by a red "line2" gets a new
        // heading but no second "material".
        auto known = std::find_if(colours.begin(), colours.end(), [&](const auto& c) { return c.first == slot; });
        if (known == colours.end() || !SameColour(known->second, s.colour)) {
            out << "material " << ColourText(s.colour) << "\n";
            if (known == colours.end())
                colours.emplace_back(slot, s.colour);
            else
                known->second = s.colour;
        }
        out << data << "\n";
    }
    return out.str();
}

// ACTION must match the number of action2D files WriteComponent writes, and the FILE entries must
// keep the order of parts, because Frame refers to them by position.
std::string Description(const DeviceTable& d, const std::vector<Part>& parts) {
    std::ostringstream out;
    out << "; " << d.title << "\n[GENERAL]\nACTION=" << d.states.size() << "\nTEXNUM=0\nFILENUM=" << parts.size()
        << "\nOFFSETX=0\nOFFSETY=0\nOFFSETZ=0\n\n[FILE]\n";
    for (size_t i = 0; i < parts.size(); ++i) out << "FILE" << i + 1 << "=" << parts[i].name << "\n";
    return out.str();
}

// Lists the parts visible in display state n, counted from 1; parts left out are hidden in it.
// kEveryState is tested separately from the state bits. The last field switches blending on.
std::string Frame(const DeviceTable& d, const std::vector<Part>& parts, int n) {
    std::ostringstream out;
    out << "; " << d.title << ": " << d.states[n - 1] << "\n";
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].states == kEveryState || (parts[i].states & State(n)))
            out << i + 1 << " 1 1 1 1 0 0 0 1 " << (parts[i].blended ? 1 : 0) << "\n";
    return out.str();
}

std::string TerminalList(const DeviceTable& d) {
    std::ostringstream out;
    out << "; Terminals of " << d.title << ".\n; shape name type direction signal values label x y z size [height]\n";
    for (const Terminal& t : d.terminals) {
        // The definition is written as it stands and supplies four columns, type to values, which
        // is why Check counts its fields. The label falls back to the marking and then to the
        // name, so its column is never empty.
        out << (IsRect(t) ? "RECT " : "ROUND ") << Word(t.name) << " " << t.definition << " "
            << Word(t.label.empty() ? (t.marking.empty() ? t.name : t.marking) : t.label) << " " << Num(t.x) << " "
            << Num(t.y) << " 0 " << Num(t.size);
        if (IsRect(t)) out << " " << Num(t.height);
        out << "\n";
    }
    return out.str();
}

// Runs before anything is deleted or written. The returns use the comma operator: they store the
// message in error and yield false.
bool Check(const DeviceTable& d, std::string& error) {
    if (d.states.empty() || d.states.size() > size_t(kMaxStates)) return error = "1 to 20 display states", false;
    std::set<std::string> names;
    for (const Terminal& t : d.terminals) {
        if (t.name.empty() || !names.insert(t.name).second) return error = "terminal \"" + t.name + "\" twice or empty", false;
        // Tests the centre only; a terminal exactly on the outline passes.
        if (t.x < d.outline[0] || t.x > d.outline[2] || t.y < d.outline[1] || t.y > d.outline[3])
            return error = "terminal " + t.name + " outside the housing", false;
        std::istringstream fields(t.definition);
        std::string field;
        int count = 0;
        while (fields >> field) ++count;
        if (count != 4) return error = "terminal " + t.name + ": the definition needs four fields", false;
    }
    for (const Shape& s : d.front)
        if (s.states >> d.states.size()) return error = "a shape shows in a display state the device has not", false;
    return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps line ends as a bare "\n" on every platform, so the build writes the same
    // bytes everywhere.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// Turns one table into its folder. Both the table check and the part limit come before the old
// folder is removed, so a rejected table leaves the earlier output in place.
bool WriteComponent(const std::filesystem::path& root, const DeviceTable& d, std::string& error) {
    if (!Check(d, error)) return false;
    // This order is the painting order and thus the z order: the housing goes to the very front of
    // the list, or it would cover the device, and the markings come last.
    std::vector<Group> groups = {{"front", d.front}, Screws(d), Markings(d)};
    if (d.housed) groups.insert(groups.begin(), Housing(d));
    const std::vector<Part> parts = Parts(d, groups);
    if (parts.size() > size_t(kMaxParts)) return error = std::to_string(parts.size()) + " parts, more than 50", false;
    const std::filesystem::path folder = root / d.folder;
    std::error_code ec;
    // File names depend on how the shapes split, so overwriting alone would leave stale drawings
    // behind. Everything beneath the folder goes, so d.folder must name a directory that belongs
    // to this device alone.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (ec) return error = "cannot make " + folder.string(), false;
    bool ok = WriteFile(folder / "infor2D.txt", Description(d, parts)) && WriteFile(folder / "linksocket.txt", TerminalList(d));
    if (ok && !d.catalogue.empty()) ok = WriteFile(folder / "cable.ini", d.catalogue);
    // Each loop tests ok first, so writing stops at the first file that fails.
    for (int n = 1; ok && n <= int(d.states.size()); ++n)
        ok = WriteFile(folder / ("action2D" + std::to_string(n) + ".txt"), Frame(d, parts, n));
    for (size_t i = 0; ok && i < parts.size(); ++i) ok = WriteFile(folder / parts[i].name, Drawing(parts[i], double(i) * kPartStep));
    if (!ok) error = "cannot write into " + folder.string();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_components <Component folder>\n");
        return 2;
    }
    // Stops at the first device that fails, with exit code 1; the folders written before it stay.
    for (const DeviceTable& d : DeviceTables()) {
        std::string error;
        if (!WriteComponent(argv[1], d, error)) {
            std::fprintf(stderr, "make_components: %s: %s\n", d.folder.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
