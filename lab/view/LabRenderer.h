#pragma once
// The drawing calls the lab's terminals, wires and elements make. The lab view implements them
// with fixed-function OpenGL; tests record them. Coordinates are lab units in the current frame.
#include <array>
#include <string>
#include <vector>

class CElemPicture;

class CLabRenderer {
public:
    using Point2 = std::array<double, 2>;

    virtual ~CLabRenderer() = default;

    // Front ambient-and-diffuse material.
    virtual void SetMaterial(const float rgba[4]) = 0;
    // Pushes the current frame and translates it; PopFrame undoes the last push.
    virtual void PushTranslate(double x, double y, double z) = 0;
    virtual void PopFrame() = 0;
    // A filled polygon in the plane z = 0 of the current frame.
    virtual void FillPolygon(const std::vector<Point2>& points) = 0;
    // A closed outline in the plane z = 0 of the current frame.
    virtual void LineLoop(const std::vector<Point2>& points, float width) = 0;

    // ---- wires and cables (the lab view draws these; a recorder may ignore them) ----------------
    using Point3 = std::array<double, 3>;
    // Turns the current frame about z by the angle in degrees.
    virtual void RotateZ(double degrees) {}
    virtual void SetLineWidth(float width) {}
    // Dashed lines with the given factor and 16-bit pattern, until DisableStipple.
    virtual void EnableStipple(int factor, unsigned short pattern) {}
    virtual void DisableStipple() {}
    // The current colour as signed bytes, as the fixed-function pipeline takes them.
    virtual void SetColorBytes(signed char r, signed char g, signed char b) {}
    virtual void LineStrip(const std::vector<Point3>& points) {}
    virtual void LineLoop3D(const std::vector<Point3>& points) {}
    // The normal of the vertices that follow.
    virtual void SetNormal(double x, double y, double z) {}
    // A tube of the radius from a to b with spherical caps.
    virtual void TubeSegment(const Point3& a, const Point3& b, double radius) {}
    // A flat band of the half-width with round ends from a to b, filled, or its outline.
    virtual void Band(const Point3& a, const Point3& b, double halfWidth) {}
    virtual void BandOutline(const Point3& a, const Point3& b, double halfWidth) {}
    // A filled disc of `segments` vertices in the plane of its centre's height.
    virtual void Disc(const Point3& centre, double radius, int segments) {}

    // ---- elements (the lab view draws these; a recorder may ignore them) -----------------------
    // Changes of the current frame without a push: a turn in degrees about the axis, a move, a
    // scale.
    virtual void Rotate(double degrees, double ax, double ay, double az) {}
    virtual void Translate(double x, double y, double z) {}
    virtual void Scale(double x, double y, double z) {}
    // The picture's selected frame, with the highlight box and the fault box when asked (both
    // dashed).
    virtual void DrawPicture(CElemPicture& picture, bool highlightBox, bool faultBox) {}
    // A text (CP936) in the lab's outline font, one unit to the em, from the origin along x.
    virtual void DrawText(const std::string& text) {}
    virtual void SetDepthTest(bool on) {}

    // ---- frames kept between draws ---------------------------------------------------------------
    // What follows, up to the next call, is the drawing of one item of the lab (an element, a
    // wire's pass, ...), named by its object and pass.
    virtual void BeginItem(const void* item, int pass) {}

    // ---- picking -------------------------------------------------------------------------------
    // The (kind, id) pair that names what is drawn next while the lab is drawn for picking:
    // 1 element (EID), 2 wire (line id), 4 terminal (terminal id), 8 multimeter probe (EID).
    virtual void SetPickName(int kind, int id) {}
};
