/*
 * Parses drawing text into lists of records, one line at a time. Section keywords select a kind
 * and a line style, offset and material lines change the state for what follows, and other lines
 * are scanned into the lasting entry of the current kind, shifted by the offset, coloured from its
 * slot and copied to the reader's records. Since those entries live as long as the reader, a line
 * that omits fields starts from what the line of that kind before left. ReadDrawing hands the
 * records over only when the whole input has been read, so a damaged file adds nothing.
 */
#include "graphics/readers/DrawingFile.h"

#include "graphics/readers/TextScan.h"
#include "platform/Codepage.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

enum class Kind { None, Line, Circle, Text, AText, Background, Arc, Solid, Ignored };

struct Section {
    const char* word;
    Kind kind;
    int style;
};

// switch, led and terminal are listed so that their data lines are dropped; unlisted, they would
// be read as data of the section before.
constexpr Section kSections[] = {
    {"line", Kind::Line, 0},      {"dline", Kind::Line, 1},     {"line2", Kind::Line, 2},
    {"line3", Kind::Line, 4},     {"circle", Kind::Circle, 0},  {"text", Kind::Text, 0},
    {"atext", Kind::AText, 0},    {"background", Kind::Background, 0}, {"arc", Kind::Arc, 0},
    {"solid", Kind::Solid, 0},    {"switch", Kind::Ignored, 0}, {"led", Kind::Ignored, 0},
    {"terminal", Kind::Ignored, 0},
};

// The colour slot of a kind; texts and angled texts share one, and lines take the colours given
// before any section.
enum Slot { kLineSlot, kCircleSlot, kArcSlot, kSolidSlot, kBackgroundSlot, kTextSlot, kSlotCount };

int SlotOf(Kind kind) {
    switch (kind) {
        case Kind::None:
        case Kind::Line: return kLineSlot;
        case Kind::Circle: return kCircleSlot;
        case Kind::Arc: return kArcSlot;
        case Kind::Solid: return kSolidSlot;
        case Kind::Background: return kBackgroundSlot;
        case Kind::Text:
        case Kind::AText: return kTextSlot;
        case Kind::Ignored: break;
    }
    return -1;
}

class CDrawingReader {
public:
    CDrawingReader(const float material[4], DrawingTextAngle textAngle) : m_textAngle(textAngle) {
        for (auto& slot : m_materials) std::copy(material, material + 4, slot);
        for (float* m : {m_line.material, m_circle.material, m_arc.material, m_solid.material, m_background.material,
                         m_text.material})
            std::copy(material, material + 4, m);
    }

    // False when the line is damaged.
    bool Line(const std::string& line) {
        const std::string_view key = FirstWord(line);
        for (const Section& s : kSections)
            if (key == s.word) {
                m_kind = s.kind;
                // Each keyword sets this, but only line entries carry it, and none is added before
                // a line keyword has set it again: dline gives 1, line3 gives 4.
                m_line.style = s.style;
                return true;
            }
        CScanText scan(line);
        std::string word;
        if (key == "offset") {
            // The numbers replace the offset and do not add up: "offset 1 2 3" followed by "offset
            // 4" leaves 4, 2, 3.
            scan.Word(word, kMaxDrawingLine) && scan.Float(m_offset[0]) && scan.Float(m_offset[1]) &&
                scan.Float(m_offset[2]);
        } else if (key == "material") {
            const int slot = SlotOf(m_kind);
            // In an ignored section the colour goes to m_ignored, so the line is still scanned and
            // a number that is not finite still counts as damage.
            float* m = slot >= 0 ? m_materials[slot] : m_ignored;
            scan.Word(word, kMaxDrawingLine) && scan.Float(m[0]) && scan.Float(m[1]) && scan.Float(m[2]) &&
                scan.Float(m[3]);
        } else {
            Data(scan);
        }
        return !scan.Damaged();
    }

    CDrawingRecords records;

private:
    // Shifts x and y but sets z outright, as data lines give no depth: with offset 10 20 5 the
    // point 1,2 becomes 11, 22, 5.
    void Place(double& x, double& y, double& z) const {
        x += m_offset[0];
        y += m_offset[1];
        z = m_offset[2];
    }

    // Takes the colour at the moment of adding, so a material line affects later entries only. The
    // entry is copied and stays for the next line.
    template <typename Record>
    void Append(Record& scratch, std::vector<Record>& to, Slot slot) {
        std::copy(m_materials[slot], m_materials[slot] + 4, scratch.material);
        to.push_back(scratch);
    }

    // "%lf,%lf %lf,%lf": lines and backgrounds.
    template <typename Record>
    void TwoCorners(CScanText& scan, Record& r, std::vector<Record>& to, Slot slot) {
        ScanCommaPair(scan, r.x1, r.y1) && scan.Blank() && ScanCommaPair(scan, r.x2, r.y2);
        if (scan.Damaged()) return;
        Place(r.x1, r.y1, r.z1);
        Place(r.x2, r.y2, r.z2);
        Append(r, to, slot);
    }

    void Data(CScanText& scan) {
        switch (m_kind) {
            case Kind::Line: return TwoCorners(scan, m_line, records.lines, kLineSlot);
            case Kind::Circle: {
                LAB_CIRCLE& r = m_circle;
                // A short line is no damage: the chain stops, the remaining fields are left alone
                // and the circle is still added.
                ScanCommaPair(scan, r.x, r.y) && scan.Double(r.radius);
                if (scan.Damaged()) return;
                Place(r.x, r.y, r.z);
                Append(r, records.circles, kCircleSlot);
                return;
            }
            case Kind::Arc: {
                LAB_ARC& r = m_arc;
                ScanCommaPair(scan, r.x, r.y) && scan.Double(r.radius) && scan.Float(r.start) && scan.Float(r.end);
                if (scan.Damaged()) return;
                Place(r.x, r.y, r.z);
                Append(r, records.arcs, kArcSlot);
                return;
            }
            case Kind::Solid: {
                LAB_SOLID& r = m_solid;
                auto& c = r.corners;
                ScanCommaPair(scan, c[0][0], c[0][1]) && scan.Blank() && ScanCommaPair(scan, c[1][0], c[1][1]) && scan.Blank() &&
                    ScanCommaPair(scan, c[2][0], c[2][1]) && scan.Blank() && ScanCommaPair(scan, c[3][0], c[3][1]);
                if (scan.Damaged()) return;
                for (auto& corner : c) Place(corner[0], corner[1], corner[2]);
                Append(r, records.solids, kSolidSlot);
                return;
            }
            case Kind::Background: return TwoCorners(scan, m_background, records.backgrounds, kBackgroundSlot);
            case Kind::Text:
            case Kind::AText: {
                LAB_TXT& r = m_text;
                std::string word;
                bool gotWord = false;
                // gotWord tells a line that reached its word from one that stopped earlier, whose
                // text must stay as it was.
                ScanCommaPair(scan, r.x, r.y) && (m_kind == Kind::Text || (scan.Literal(',') && scan.Float(r.angle))) &&
                    (gotWord = scan.Word(word, kMaxDrawingText)) && scan.Float(r.height);
                if (scan.Damaged()) return;
                if (gotWord) {
                    // The $ stands for a blank inside a single word: PUMP$1 becomes PUMP 1.
                    std::replace(word.begin(), word.end(), '$', ' ');
                    r.text = word;
                }
                // Both text kinds share the angle field, so without Zero a text entry keeps the
                // angle of the last atext: after "1,2,45 A" a text line gets 45, with Zero it gets
                // 0.
                if (m_kind == Kind::Text && m_textAngle == DrawingTextAngle::Zero) r.angle = 0.0f;
                Place(r.x, r.y, r.z);
                Append(r, records.texts, kTextSlot);
                return;
            }
            case Kind::None:
            case Kind::Ignored: return;
        }
    }

    DrawingTextAngle m_textAngle;
    Kind m_kind = Kind::None;
    float m_offset[3] = {0.0f, 0.0f, 0.0f};
    float m_materials[kSlotCount][4];
    float m_ignored[4] = {};
    // The entries of each kind as the last data line of that kind left them.
    LAB_LINE m_line;
    LAB_CIRCLE m_circle;
    LAB_ARC m_arc;
    LAB_SOLID m_solid;
    LAB_BKGD m_background;
    LAB_TXT m_text;
};

template <typename T>
void AppendAll(std::vector<T>& to, std::vector<T>& from) {
    // Moves the entries out, so from must not be read afterwards; ReadDrawing calls this once for
    // each list of a reader that is about to go.
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

bool CDrawingRecords::Empty() const {
    return backgrounds.empty() && lines.empty() && arcs.empty() && solids.empty() && circles.empty() && texts.empty();
}

void CDrawingRecords::Clear() { *this = CDrawingRecords(); }

void ReadDrawing(std::istream& in, const float material[4], CDrawingRecords& records, int& error, std::string* why,
                 DrawingTextAngle textAngle) {
    CDrawingReader reader(material, textAngle);
    const bool read = ForEachDataLine(in, kMaxDrawingLine, [&](const std::string& line) -> const char* {
        return reader.Line(line) ? nullptr : "a text longer than 639 characters or a number that is not finite";
    }, why);
    if (!read) {
        error = kReadDamaged;
        return;
    }
    error = kReadDone;
    AppendAll(records.backgrounds, reader.records.backgrounds);
    AppendAll(records.lines, reader.records.lines);
    AppendAll(records.arcs, reader.records.arcs);
    AppendAll(records.solids, reader.records.solids);
    AppendAll(records.circles, reader.records.circles);
    AppendAll(records.texts, reader.records.texts);
}

void LoadDrawingFile(const std::string& path, const float material[4], CDrawingRecords& records, int& error,
                     std::string* why, DrawingTextAngle textAngle) {
    std::ifstream in;
    if (OpenTextFile(in, path, error, why)) ReadDrawing(in, material, records, error, why, textAngle);
}

bool HasDoubleByteChar(const std::string& text) {
    // char may be signed, so the cast keeps bytes from 128 up from arriving at the test as
    // negative values.
    return std::any_of(text.begin(), text.end(), [](char c) { return kt::IsCp936LeadByte(static_cast<unsigned char>(c)); });
}
