/*
 * Turns drawing calls into bytes and the bytes back into calls. Each drawing method appends a tag
 * and then its arguments to the calls of the last item, while BeginItem starts the next item with
 * the depth test state reached so far. Replay walks one item's bytes from front to back and makes
 * the same calls on another renderer. Nothing in the bytes tells the type of an argument, so the
 * order and types written by a method must match those its case in Replay reads.
 */
#include "lab/view/gl/LabDrawRecorder.h"

#include "lab/picture/EDevice.h"

#include <cstring>
#include <type_traits>

namespace {

// The tag that leads each call. Its unsigned char base keeps it to one byte, so SetColorBytes, for
// example, adds four bytes in all: the tag, r, g and b.
enum class Op : unsigned char {
    Material,
    PushTranslate,
    PopFrame,
    FillPolygon,
    LineLoop,
    RotateZ,
    LineWidth,
    EnableStipple,
    DisableStipple,
    ColorBytes,
    LineStrip,
    LineLoop3D,
    Normal,
    Tube,
    Band,
    BandOutline,
    Disc,
    Rotate,
    Translate,
    Scale,
    Picture,
    Text,
    DepthTest,
    PickName,
};

// Reads back what Put wrote, in the same order.
class Reader {
public:
    // Holds pointers into the string, not a copy: the string must outlive the reader and stay
    // unchanged while it is read.
    explicit Reader(const std::string& bytes) : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}
    bool More() const { return m_at < m_end; }
    template <class T>
    T Get() {
        T value;
        // Values are packed without alignment: the first argument of an item starts at offset 1,
        // after the tag. Copying the bytes out avoids reading a float or double through a
        // misaligned pointer.
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    template <class P>
    std::vector<P> Points() {
        // The count stands before the points; a count of 0 gives an empty list and reads nothing
        // more.
        std::vector<P> points(Get<size_t>());
        for (P& p : points) p = Get<P>();
        return points;
    }
    std::string Text() {
        // The size goes first because the text has no terminator, and so may hold any character, a
        // zero included.
        const size_t size = Get<size_t>();
        std::string text(m_at, size);
        m_at += size;
        return text;
    }

private:
    const char* m_at;
    const char* m_end;
};

}  // namespace

std::string& CLabDrawRecorder::Calls() {
    // Calls made before the first BeginItem still need a place: they go to an item with a null
    // object and pass 0.
    if (m_items.empty()) m_items.push_back({nullptr, 0, m_depthTest, {}});
    return m_items.back().calls;
}

template <class T>
void CLabDrawRecorder::Put(const T& value) {
    // Only such types survive being copied as plain bytes; a string or a vector would leave its
    // pointer in the record, not its contents.
    static_assert(std::is_trivially_copyable_v<T>);
    Calls().append(reinterpret_cast<const char*>(&value), sizeof value);
}

void CLabDrawRecorder::PutText(const std::string& text) {
    Put(text.size());
    Calls().append(text);
}

void CLabDrawRecorder::BeginItem(const void* item, int pass) {
    // An item that drew nothing is not kept.
    if (!m_items.empty() && m_items.back().calls.empty()) m_items.pop_back();
    // The depth test state carries over from the items before, so that this one can later be drawn
    // without them.
    m_items.push_back({item, pass, m_depthTest, {}});
}

void CLabDrawRecorder::SetMaterial(const float rgba[4]) {
    Put(Op::Material);
    for (int i = 0; i < 4; ++i) Put(rgba[i]);
}

void CLabDrawRecorder::PushTranslate(double x, double y, double z) {
    Put(Op::PushTranslate);
    Put(Point3{x, y, z});
}

void CLabDrawRecorder::PopFrame() { Put(Op::PopFrame); }

void CLabDrawRecorder::FillPolygon(const std::vector<Point2>& points) {
    Put(Op::FillPolygon);
    Put(points.size());
    for (const Point2& p : points) Put(p);
}

void CLabDrawRecorder::LineLoop(const std::vector<Point2>& points, float width) {
    Put(Op::LineLoop);
    // The width goes ahead of the points, though it is the last parameter; Replay reads it in this
    // place.
    Put(width);
    Put(points.size());
    for (const Point2& p : points) Put(p);
}

void CLabDrawRecorder::RotateZ(double degrees) {
    Put(Op::RotateZ);
    Put(degrees);
}

void CLabDrawRecorder::SetLineWidth(float width) {
    Put(Op::LineWidth);
    Put(width);
}

void CLabDrawRecorder::EnableStipple(int factor, unsigned short pattern) {
    Put(Op::EnableStipple);
    Put(factor);
    Put(pattern);
}

void CLabDrawRecorder::DisableStipple() { Put(Op::DisableStipple); }

void CLabDrawRecorder::SetColorBytes(signed char r, signed char g, signed char b) {
    Put(Op::ColorBytes);
    Put(r);
    Put(g);
    Put(b);
}

void CLabDrawRecorder::LineStrip(const std::vector<Point3>& points) {
    Put(Op::LineStrip);
    Put(points.size());
    for (const Point3& p : points) Put(p);
}

void CLabDrawRecorder::LineLoop3D(const std::vector<Point3>& points) {
    Put(Op::LineLoop3D);
    Put(points.size());
    for (const Point3& p : points) Put(p);
}

void CLabDrawRecorder::SetNormal(double x, double y, double z) {
    Put(Op::Normal);
    Put(Point3{x, y, z});
}

void CLabDrawRecorder::TubeSegment(const Point3& a, const Point3& b, double radius) {
    Put(Op::Tube);
    Put(a);
    Put(b);
    Put(radius);
}

void CLabDrawRecorder::Band(const Point3& a, const Point3& b, double halfWidth) {
    Put(Op::Band);
    Put(a);
    Put(b);
    Put(halfWidth);
}

void CLabDrawRecorder::BandOutline(const Point3& a, const Point3& b, double halfWidth) {
    Put(Op::BandOutline);
    Put(a);
    Put(b);
    Put(halfWidth);
}

void CLabDrawRecorder::Disc(const Point3& centre, double radius, int segments) {
    Put(Op::Disc);
    Put(centre);
    Put(radius);
    Put(segments);
}

void CLabDrawRecorder::Rotate(double degrees, double ax, double ay, double az) {
    Put(Op::Rotate);
    Put(degrees);
    Put(Point3{ax, ay, az});
}

void CLabDrawRecorder::Translate(double x, double y, double z) {
    Put(Op::Translate);
    Put(Point3{x, y, z});
}

void CLabDrawRecorder::Scale(double x, double y, double z) {
    Put(Op::Scale);
    Put(Point3{x, y, z});
}

void CLabDrawRecorder::DrawPicture(CElemPicture& picture, bool highlightBox, bool faultBox) {
    Put(Op::Picture);
    // The address is kept, not the picture: it must still be alive when the item is replayed.
    Put(&picture);
    // Elements of one type share their picture: the frame shown is part of the call.
    const auto* device = dynamic_cast<const CEDevice*>(&picture);
    // Two recordings of a device at different frames thus differ in their bytes. Other pictures
    // get -1, which Replay reads but does not use.
    Put(device ? device->GetCurrentFrame() : -1);
    Put(highlightBox);
    Put(faultBox);
}

void CLabDrawRecorder::DrawText(const std::string& text) {
    Put(Op::Text);
    PutText(text);
}

void CLabDrawRecorder::SetDepthTest(bool on) {
    Put(Op::DepthTest);
    Put(on);
    // Kept for the items to come; the current item's depthTest stays as it was at its beginning.
    m_depthTest = on;
}

void CLabDrawRecorder::SetPickName(int kind, int id) {
    Put(Op::PickName);
    Put(kind);
    Put(id);
}

bool CLabDrawRecorder::Replay(const Item& item, CLabRenderer& to) {
    // Only the starting value for the result: the renderer is not set to it here, so the caller
    // must do that before.
    bool depthTest = item.depthTest;
    using P2 = CLabRenderer::Point2;
    using P3 = CLabRenderer::Point3;
    Reader in(item.calls);
    while (in.More()) {
        const Op op = in.Get<Op>();
        switch (op) {
        case Op::Material: {
            float rgba[4];
            for (float& c : rgba) c = in.Get<float>();
            to.SetMaterial(rgba);
            break;
        }
        case Op::PushTranslate: {
            const P3 p = in.Get<P3>();
            to.PushTranslate(p[0], p[1], p[2]);
            break;
        }
        case Op::PopFrame: to.PopFrame(); break;
        case Op::FillPolygon: to.FillPolygon(in.Points<P2>()); break;
        case Op::LineLoop: {
            // Read into a variable first, as C++ leaves the order in which a call's arguments are
            // evaluated open, and two reads in one call could swap.
            const float width = in.Get<float>();
            to.LineLoop(in.Points<P2>(), width);
            break;
        }
        case Op::RotateZ: to.RotateZ(in.Get<double>()); break;
        case Op::LineWidth: to.SetLineWidth(in.Get<float>()); break;
        case Op::EnableStipple: {
            const int factor = in.Get<int>();
            to.EnableStipple(factor, in.Get<unsigned short>());
            break;
        }
        case Op::DisableStipple: to.DisableStipple(); break;
        case Op::ColorBytes: {
            // Declarators separated by commas are evaluated from left to right, so these reads
            // keep their order.
            const auto r = in.Get<signed char>(), g = in.Get<signed char>(), b = in.Get<signed char>();
            to.SetColorBytes(r, g, b);
            break;
        }
        case Op::LineStrip: to.LineStrip(in.Points<P3>()); break;
        case Op::LineLoop3D: to.LineLoop3D(in.Points<P3>()); break;
        case Op::Normal: {
            const P3 n = in.Get<P3>();
            to.SetNormal(n[0], n[1], n[2]);
            break;
        }
        // These three are recorded alike, two points and a double, so they share the reading and
        // differ only in the call made.
        case Op::Tube:
        case Op::Band:
        case Op::BandOutline: {
            const P3 a = in.Get<P3>(), b = in.Get<P3>();
            const double radius = in.Get<double>();
            if (op == Op::Tube) to.TubeSegment(a, b, radius);
            else if (op == Op::Band) to.Band(a, b, radius);
            else to.BandOutline(a, b, radius);
            break;
        }
        case Op::Disc: {
            const P3 centre = in.Get<P3>();
            const double radius = in.Get<double>();
            to.Disc(centre, radius, in.Get<int>());
            break;
        }
        case Op::Rotate: {
            const double degrees = in.Get<double>();
            const P3 axis = in.Get<P3>();
            to.Rotate(degrees, axis[0], axis[1], axis[2]);
            break;
        }
        case Op::Translate: {
            const P3 p = in.Get<P3>();
            to.Translate(p[0], p[1], p[2]);
            break;
        }
        case Op::Scale: {
            const P3 p = in.Get<P3>();
            to.Scale(p[0], p[1], p[2]);
            break;
        }
        case Op::Picture: {
            auto* picture = in.Get<CElemPicture*>();
            const int frame = in.Get<int>();
            const bool highlight = in.Get<bool>(), fault = in.Get<bool>();
            auto* device = dynamic_cast<CEDevice*>(picture);
            // The device's present frame is noted before the recorded one is put in, so that it
            // can be put back after drawing.
            const int now = device ? device->GetCurrentFrame() : -1;
            // SetFrame is given one more than GetCurrentFrame returned: a recorded 2 is passed as
            // 3.
            if (device) device->SetFrame(frame + 1);
            to.DrawPicture(*picture, highlight, fault);
            if (device) device->SetFrame(now + 1);
            break;
        }
        case Op::Text: to.DrawText(in.Text()); break;
        case Op::DepthTest:
            depthTest = in.Get<bool>();
            to.SetDepthTest(depthTest);
            break;
        case Op::PickName: {
            const int kind = in.Get<int>();
            to.SetPickName(kind, in.Get<int>());
            break;
        }
        }
    }
    // The state after the last DepthTest call, or the item's starting state if it made none.
    return depthTest;
}
