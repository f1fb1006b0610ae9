// Writes the facet files of the milling simulation's machining centre (800 x 400 x 350 travel)
// from boxes, cylinders and frustums, each part in the frame the machine model draws it in:
//   make_machine_models <program folder>
// gives mill/model/*.stl, Model/title.stl and Model/tools/mill/edge_finder/<n>_up.txt, _down.txt.
// Scene frame: millimetres, Y up, +Z towards the operator, the workpiece centre at the origin.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct V {
    double x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
V Unit(V a) {
    const double l = Length(a);
    return l > 0 ? a * (1.0 / l) : V{0, 0, 0};
}

struct Colour {
    double r, g, b;
};

// One facet file being written: a material line whenever the colour changes.
class Mesh {
public:
    void Material(Colour c) { m_pending = c, m_havePending = true; }
    void Tri(V a, V b, V c) {
        const V n = Unit(Cross(b - a, c - a));
        if (Length(n) == 0) return;
        if (m_havePending) {
            m_text += "material " + Num(m_pending.r) + " " + Num(m_pending.g) + " " + Num(m_pending.b) + " 0.5\n";
            m_havePending = false;
        }
        m_text += "facet normal " + Num(n.x) + " " + Num(n.y) + " " + Num(n.z) + "\n outer loop\n";
        for (V v : {a, b, c}) m_text += "  vertex " + Num(v.x) + " " + Num(v.y) + " " + Num(v.z) + "\n";
        m_text += " endloop\nendfacet\n";
        ++m_count;
    }
    void Quad(V a, V b, V c, V d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // An axis-aligned box.
    void Box(double x0, double x1, double y0, double y1, double z0, double z1) {
        const V p[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                        {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
        Quad(p[4], p[5], p[6], p[7]);  // front
        Quad(p[1], p[0], p[3], p[2]);  // back
        Quad(p[0], p[4], p[7], p[3]);  // left
        Quad(p[5], p[1], p[2], p[6]);  // right
        Quad(p[3], p[7], p[6], p[2]);  // top
        Quad(p[0], p[1], p[5], p[4]);  // bottom
    }
    // A frustum from `base` along `axis` (its length the height) from radius r0 to r1, with caps.
    void Frustum(V base, V axis, double r0, double r1, int segments, bool cap0 = true, bool cap1 = true) {
        AroundAxis(base, axis, segments, [&](V d0, V d1, V top) {
            const V b0 = base + d0 * r0, b1 = base + d1 * r0, t0 = top + d0 * r1, t1 = top + d1 * r1;
            if (r0 > 0 || r1 > 0) Quad(b0, b1, t1, t0);
            if (cap0 && r0 > 0) Tri(base, b1, b0);
            if (cap1 && r1 > 0) Tri(top, t0, t1);
        });
    }
    void Cylinder(V base, V axis, double r, int segments, bool cap0 = true, bool cap1 = true) {
        Frustum(base, axis, r, r, segments, cap0, cap1);
    }
    // A ring (tube) between two radii along an axis.
    void Ring(V base, V axis, double ri, double ro, int segments) {
        AroundAxis(base, axis, segments, [&](V d0, V d1, V top) {
            Quad(base + d0 * ro, base + d1 * ro, top + d1 * ro, top + d0 * ro);
            Quad(top + d0 * ri, top + d1 * ri, base + d1 * ri, base + d0 * ri);
            Quad(top + d0 * ro, top + d1 * ro, top + d1 * ri, top + d0 * ri);
            Quad(base + d0 * ri, base + d1 * ri, base + d1 * ro, base + d0 * ro);
        });
    }
    // Calls `step` with the two unit directions of each segment round the axis and the top centre.
    template <class Step>
    static void AroundAxis(V base, V axis, int segments, Step step) {
        const V w = Unit(axis);
        const V helper = std::fabs(w.y) < 0.9 ? V{0, 1, 0} : V{1, 0, 0};
        const V u = Unit(Cross(helper, w)), v = Cross(w, u);
        for (int i = 0; i < segments; ++i) {
            const double a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            step(u * std::cos(a0) + v * std::sin(a0), u * std::cos(a1) + v * std::sin(a1), base + axis);
        }
    }
    // Every triangle again with x negated (the other half of a symmetric part).
    void AddMirrorX() {
        const std::string text = m_text;
        m_text += MirroredText(text);
        m_count *= 2;
    }

    int Count() const { return m_count; }
    bool Write(const std::filesystem::path& path, const std::string& name) const {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << "solid " << name << "\n" << m_text << "endsolid " << name << "\n";
        return bool(out);
    }

private:
    static std::string Num(double v) {
        if (std::fabs(v) < 5e-7) v = 0;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.4f", v);
        return buffer;
    }
    // Negates x of normals and corners and reverses each triangle's corner order.
    static std::string MirroredText(const std::string& text) {
        std::string out;
        std::vector<std::string> corners;
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            at = end + 1;
            double x, y, z;
            if (std::sscanf(line.c_str(), "facet normal %lf %lf %lf", &x, &y, &z) == 3) {
                out += "facet normal " + Num(-x) + " " + Num(y) + " " + Num(z) + "\n";
            } else if (std::sscanf(line.c_str(), "  vertex %lf %lf %lf", &x, &y, &z) == 3) {
                corners.push_back("  vertex " + Num(-x) + " " + Num(y) + " " + Num(z) + "\n");
                if (corners.size() == 3) {
                    out += corners[2] + corners[1] + corners[0];
                    corners.clear();
                }
            } else {
                out += line + "\n";
            }
        }
        return out;
    }

    std::string m_text;
    Colour m_pending{0, 0, 0};
    bool m_havePending = false;
    int m_count = 0;
};

const Colour kCast{0.55, 0.57, 0.6}, kDark{0.25, 0.26, 0.28}, kSteel{0.72, 0.72, 0.74}, kBlue{0.15, 0.32, 0.55},
    kCream{0.82, 0.8, 0.72}, kBlack{0.1, 0.1, 0.12}, kRed{0.8, 0.1, 0.1}, kAmber{0.9, 0.6, 0.1},
    kGreen{0.2, 0.7, 0.2}, kYellow{0.85, 0.75, 0.2};
constexpr int kRound = 64;

// Machine bed under the table, saddle and the rear plinth of the column (drawn 180 below the
// scene origin: the table top is at local y 160, the floor at -720).
Mesh Base() {
    Mesh m;
    m.Material(kCast);
    m.Box(-620, 620, -720, 80, -450, 380);     // bed
    m.Box(-420, 420, -720, -200, -1000, -450);  // column plinth
    m.Material(kDark);
    m.Box(-470, 470, 80, 130, -320, 320);  // saddle
    m.Material(kSteel);
    for (double z : {-250.0, 250.0}) m.Box(-470, 470, 130, 140, z - 25, z + 25);  // table ways
    m.Material(kDark);
    for (double x : {-560.0, 560.0})
        for (double z : {-400.0, 320.0}) m.Cylinder({x, -720, z}, {0, 25, 0}, 40, 16);  // levelling feet
    // Chip trough in front of the bed.
    m.Material(kBlue);
    m.Box(-700, 700, -720, -420, 380, 560);
    return m;
}

// The column from its foot on the plinth (1300 high for 350 of Z travel).
Mesh Column() {
    Mesh m;
    m.Material(kCast);
    m.Box(-260, 260, 0, 1300, -380, 150);
    for (double x : {-270.0, 250.0})
        for (int i = 0; i < 6; ++i) m.Box(x, x + 20, 100 + i * 200, 160 + i * 200, -330, 100);  // ribs
    m.Material(kSteel);
    for (double x : {-190.0, 150.0}) m.Box(x, x + 40, 60, 1260, 150, 175);  // Z ways
    m.Material(kDark);
    m.Box(-30, 30, 60, 1260, 150, 165);  // ball screw cover
    return m;
}

Mesh Column2() {
    Mesh m;
    m.Material(kCast);
    m.Box(-240, 240, 1300, 1340, -360, 130);
    m.Material(kBlack);
    m.Cylinder({0, 1340, -40}, {0, 200, 0}, 85, kRound);  // Z motor
    m.Material(kDark);
    m.Cylinder({0, 1540, -40}, {0, 25, 0}, 60, kRound);
    return m;
}

// The spindle head from the top of the spindle nose, with its motor.
Mesh Head() {
    Mesh m;
    m.Material(kCream);
    m.Box(-150, 150, 0, 420, -380, 30);
    m.Cylinder({0, 0, 30}, {0, 420, 0}, 150, kRound);  // rounded front
    m.Material(kBlue);
    m.Box(-155, 155, 300, 330, -385, 35);  // stripe
    m.Cylinder({0, 300, 30}, {0, 30, 0}, 155, kRound);
    m.Material(kDark);
    m.Cylinder({0, -2, 0}, {0, 32, 0}, 85, kRound);  // spindle collar
    m.Material(kBlack);
    m.Cylinder({0, 420, -120}, {0, 260, 0}, 110, kRound);  // spindle motor
    m.Frustum({0, 680, -120}, {0, 40, 0}, 110, 70, kRound);
    m.Material(kSteel);
    for (int i = 0; i < 8; ++i) m.Box(-115, 115, 440 + i * 28, 448 + i * 28, -235, -5);  // cooling fins
    return m;
}

// One fold of the Z bellows, 40 high, in front of the column face.
Mesh Bellows() {
    Mesh m;
    m.Material(kBlack);
    const double x0 = -170, x1 = 170, back = 140, front = 172;
    const V a{x0, 0, back}, b{x1, 0, back}, c{x1, 20, front}, d{x0, 20, front}, e{x1, 40, back}, f{x0, 40, back};
    m.Quad(a, b, c, d);
    m.Quad(d, c, e, f);
    m.Tri(a, d, f);
    m.Tri(b, e, c);
    return m;
}

// One half (x >= 0) of the enclosure, its frame 180 below the origin and 600 in front: the door
// opening is x -400 .. 400, y 60 .. 1180; the floor is at y -720.
Mesh Shell() {
    Mesh m;
    m.Material({0.78, 0.8, 0.82});
    m.Box(0, 1150, -720, 60, -20, 0);     // front below the doors
    m.Box(0, 1150, 1180, 1480, -20, 0);   // header
    m.Box(400, 1150, 60, 300, -20, 0);    // pillar around its window
    m.Box(400, 1150, 1000, 1180, -20, 0);
    m.Box(400, 600, 300, 1000, -20, 0);
    m.Box(1000, 1150, 300, 1000, -20, 0);
    m.Box(1130, 1150, -720, 1480, -1600, -20);  // side
    m.Box(0, 1150, 1460, 1480, -1600, -20);     // roof
    m.Box(0, 1130, -720, 1460, -1600, -1580);   // back
    m.Material(kBlue);
    m.Box(0, 1150, -720, -560, -20, 3);  // plinth stripe
    m.Box(0, 1150, 1180, 1230, -20, 3);
    m.Material(kDark);
    for (int i = 0; i < 12; ++i) m.Box(1150, 1155, 100 + i * 40, 120 + i * 40, -1300, -300);  // side vents
    m.Material(kSteel);
    m.Box(0, 1150, 40, 60, -20, 40);  // door rail
    m.Box(0, 1150, 1180, 1200, -20, 40);
    return m;
}

Mesh ShellGlass() {
    Mesh m;
    m.Box(600, 1000, 300, 1000, -12, -8);
    return m;
}

// The left sliding door, closed (its frame 20 in front of the enclosure).
Mesh Door() {
    Mesh m;
    m.Box(-410, 0, 60, 300, 0, 15);
    m.Box(-410, 0, 1000, 1180, 0, 15);
    m.Box(-410, -350, 300, 1000, 0, 15);
    m.Box(-40, 0, 300, 1000, 0, 15);
    m.Material(kSteel);
    m.Box(-75, -60, 500, 800, 15, 40);
    m.Box(-75, -60, 500, 515, 0, 15);
    m.Box(-75, -60, 785, 800, 0, 15);
    return m;
}

Mesh DoorGlass() {
    Mesh m;
    m.Box(-350, -40, 300, 1000, 5, 8);
    return m;
}

// The signal tower on the roof, in the scene frame.
Mesh Lamp() {
    Mesh m;
    m.Material(kDark);
    m.Cylinder({1000, 1300, 400}, {0, 80, 0}, 14, 16);
    const Colour tiers[] = {kGreen, kAmber, kRed};
    for (int i = 0; i < 3; ++i) {
        m.Material(tiers[i]);
        m.Cylinder({1000, 1380.0 + 55 * i, 400}, {0, 52, 0}, 34, 24);
        m.Material(kDark);
        m.Cylinder({1000, 1432.0 + 55 * i, 400}, {0, 3, 0}, 36, 24);
    }
    m.Frustum({1000, 1545, 400}, {0, 15, 0}, 34, 20, 24);
    return m;
}

// The 24-pocket carousel disc, its axis along X; the pockets' tool seats at x 50, radius 360.
Mesh Carousel() {
    Mesh m;
    m.Cylinder({-25, 0, 0}, {30, 0, 0}, 400, 144);
    m.Material(kDark);
    m.Cylinder({-35, 0, 0}, {50, 0, 0}, 90, kRound);
    for (int i = 0; i < 24; ++i) {
        const double a = 15.0 * i * kPi / 180;
        const V centre{5, -360 * std::cos(a), -360 * std::sin(a)};
        m.Material(kDark);
        m.Ring(centre, {40, 0, 0}, 27, 38, 48);
        m.Material(kSteel);
        m.Box(centre.x, centre.x + 40, centre.y - 5, centre.y + 5, centre.z - 45, centre.z - 38);
    }
    return m;
}

// The carousel's hub, drive and bracket to the column side.
Mesh CarouselBase() {
    Mesh m;
    m.Material(kCream);
    m.Cylinder({-80, 0, 0}, {55, 0, 0}, 110, kRound);
    m.Material(kBlack);
    m.Cylinder({-200, 0, 0}, {120, 0, 0}, 70, kRound);
    m.Material(kCream);
    m.Box(-110, -80, -150, 150, -560, -60);  // bracket
    m.Box(-110, -90, -250, 250, -600, -540);
    // Guard over the upper half of the disc.
    m.Material({0.78, 0.8, 0.82});
    for (int i = 0; i < 18; ++i) {
        const double a0 = kPi * i / 18, a1 = kPi * (i + 1) / 18;
        const V p0{-40, 430 * std::sin(a0), 430 * std::cos(a0)};
        const V p1{-40, 430 * std::sin(a1), 430 * std::cos(a1)};
        m.Quad(p0, p0 + V{110, 0, 0}, p1 + V{110, 0, 0}, p1);
        m.Quad(p1, p1 + V{0, -30 * std::sin(a1), -30 * std::cos(a1)}, p0 + V{0, -30 * std::sin(a0), -30 * std::cos(a0)},
               p0);
    }
    return m;
}

// The 12-pocket magazine, a horizontal disc; tools hang below the seats at radius 223.
Mesh Magazine2() {
    Mesh m;
    m.Cylinder({0, 20, 0}, {0, 25, 0}, 275, 144);
    m.Material(kDark);
    for (int i = 0; i < 12; ++i) {
        const double a = 30.0 * i * kPi / 180;
        m.Ring({-223 * std::sin(a), -10, 223 * std::cos(a)}, {0, 30, 0}, 27, 38, 48);
    }
    m.Cylinder({0, 45, 0}, {0, 30, 0}, 80, kRound);
    return m;
}

Mesh MagazineBase2() {
    Mesh m;
    m.Material(kCream);
    m.Box(-70, 70, -1250, 20, -70, 70);
    m.Material(kBlack);
    m.Cylinder({0, 75, 0}, {0, 120, 0}, 60, kRound);
    return m;
}

// The manipulator: hub, arm and the bar with its two grippers at (-69.911, 0, 152.979) and
// (69.911, 0, 152.979).
Mesh Manipulator2() {
    Mesh m;
    m.Material(kBlue);
    m.Cylinder({0, -20, 0}, {0, 60, 0}, 35, kRound);
    m.Box(-20, 20, -15, 15, 0, 150);
    m.Box(-110, 110, -15, 15, 140, 165);
    m.Material(kSteel);
    for (double x : {-69.911, 69.911}) m.Ring({x, -15, 152.979}, {0, 30, 0}, 30, 45, 48);
    return m;
}

// The link from the magazine's swing pivot to the manipulator's pivot at (-435.203, 0, 298.117).
Mesh Arm2() {
    Mesh m;
    m.Material(kCream);
    m.Cylinder({0, -40, 0}, {0, 80, 0}, 45, kRound);
    const V end{-435.203, 0, 298.117}, side = Unit(Cross(end, {0, 1, 0})) * 25;
    const V lo{0, -15, 0}, hi{0, 15, 0};
    m.Quad(lo + side, end + lo + side, end + hi + side, hi + side);
    m.Quad(hi - side, end + hi - side, end + lo - side, lo - side);
    m.Quad(hi + side, end + hi + side, end + hi - side, hi - side);
    m.Quad(lo - side, end + lo - side, end + lo + side, lo + side);
    m.Cylinder(end + V{0, -25, 0}, {0, 50, 0}, 35, kRound);
    return m;
}

// The name plate "KTMAC" on the head's front (z 180 there), letters of bars.
Mesh Title() {
    Mesh m;
    m.Material(kSteel);
    m.Box(-130, 130, 0, 60, 80, 86);
    m.Material(kBlue);
    const double w = 40, gap = 10, h = 44, t = 7, y0 = 8, z0 = 86, z1 = 90;
    double x = -((5 * w + 4 * gap) / 2);
    auto bar = [&](double bx0, double by0, double bx1, double by1) { m.Box(x + bx0, x + bx1, y0 + by0, y0 + by1, z0, z1); };
    auto slant = [&](double ax, double ay, double bx, double by) {
        const V a{x + ax, y0 + ay, z0}, b{x + bx, y0 + by, z0};
        const V along = Unit(b - a), n = V{-along.y, along.x, 0} * (t / 2);
        const V dz{0, 0, z1 - z0};
        m.Quad(a - n + dz, b - n + dz, b + n + dz, a + n + dz);
        m.Quad(a + n, b + n, b - n, a - n);
        m.Quad(a - n, b - n, b - n + dz, a - n + dz);
        m.Quad(b + n, a + n, a + n + dz, b + n + dz);
    };
    // K
    bar(0, 0, t, h);
    slant(t, h / 2, w, h);
    slant(t, h / 2, w, 0);
    x += w + gap;
    // T
    bar(0, h - t, w, h);
    bar(w / 2 - t / 2, 0, w / 2 + t / 2, h);
    x += w + gap;
    // M
    bar(0, 0, t, h);
    bar(w - t, 0, w, h);
    slant(t / 2, h, w / 2, h / 3);
    slant(w / 2, h / 3, w - t / 2, h);
    x += w + gap;
    // A
    slant(0, 0, w / 2, h);
    slant(w / 2, h, w, 0);
    bar(w / 4, h / 3, 3 * w / 4, h / 3 + t);
    x += w + gap;
    // C
    bar(0, 0, t, h);
    bar(0, 0, w, t);
    bar(0, h - t, w, h);
    return m;
}

// The edge finder's two parts along +Z from the spindle nose: the sections to the joint on the
// axis ("_down"), the rest displaced ("_up"). The tables give where each section ends.
void EdgeFinder(int type, Mesh& up, Mesh& down) {
    struct Section {
        double radius, end;
    };
    static const std::vector<Section> types[3] = {
        {{5, 47}, {5, 53.5}, {3, 65}},
        {{10, 46}, {10, 52.5}, {5, 82}, {2, 90}},
        {{10, 46}, {10, 52.5}, {5, 83}},
    };
    const std::vector<Section>& s = types[type - 1];
    down.Material(kSteel);
    down.Cylinder({0, 0, 0}, {0, 0, s[0].end}, s[0].radius, 24);
    down.Material(kDark);
    down.Cylinder({0, 0, s[0].end}, {0, 0, (s[1].end - s[0].end) / 2}, s[1].radius * 0.9, 24);
    up.Material(kDark);
    up.Cylinder({0, 0, (s[0].end + s[1].end) / 2}, {0, 0, (s[1].end - s[0].end) / 2}, s[1].radius * 0.9, 24);
    double from = s[1].end;
    for (size_t i = 2; i < s.size(); ++i) {
        up.Material(i + 1 == s.size() ? kRed : kSteel);
        up.Cylinder({0, 0, from}, {0, 0, s[i].end - from}, s[i].radius, 24);
        from = s[i].end;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_machine_models <program folder> [stamp]\n";
        return 2;
    }
    const std::filesystem::path bin = argv[1], model = bin / "mill" / "model";
    int total = 0;
    bool ok = true;
    auto write = [&](const std::filesystem::path& path, const Mesh& mesh) {
        ok = mesh.Write(path, path.stem().string()) && ok;
        total += mesh.Count();
    };
    const Mesh shell = Shell();
    Mesh wholeShell = Shell();
    wholeShell.AddMirrorX();
    write(model / "base.stl", Base());
    write(model / "column.stl", Column());
    write(model / "column2.stl", Column2());
    write(model / "head.stl", Head());
    write(model / "lamp.stl", Lamp());
    write(model / "airbag.stl", Bellows());
    write(model / "shell.stl", shell);
    write(model / "shell_2.stl", wholeShell);
    write(model / "shglass.stl", ShellGlass());
    write(model / "port.stl", Door());
    write(model / "ptglass.stl", DoorGlass());
    write(model / "act.stl", Carousel());
    write(model / "actbase.stl", CarouselBase());
    write(model / "act_2.stl", Magazine2());
    write(model / "actbase_2.stl", MagazineBase2());
    write(model / "Manipulator_2.stl", Manipulator2());
    write(model / "arm_2.stl", Arm2());
    write(bin / "Model" / "title.stl", Title());
    for (int type = 1; type <= 3; ++type) {
        Mesh up, down;
        EdgeFinder(type, up, down);
        const std::filesystem::path folder = bin / "Model" / "tools" / "mill" / "edge_finder";
        write(folder / (std::to_string(type) + "_up.txt"), up);
        write(folder / (std::to_string(type) + "_down.txt"), down);
    }
    if (!ok) {
        std::cerr << "make_machine_models: cannot write under " << bin << "\n";
        return 1;
    }
    if (argc > 2) std::ofstream(argv[2]) << total << " triangles\n";
    std::cout << "machine models: " << total << " triangles\n";
    return 0;
}
