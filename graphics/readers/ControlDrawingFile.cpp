/*
 * Reads two flat drawing formats into lists of records. For control drawings,
 * CControlDrawingReader lets a keyword line choose the section and scans each later line into a
 * lasting entry of that kind, which is then copied to the result; fields that a line omits so
 * carry over. Background files have no sections and need just one such entry, kept in
 * ReadBackgrounds. Both formats are collected in local storage and appended to the caller's lists
 * after the whole input has been read, so an error adds nothing.
 */
#include "graphics/readers/ControlDrawingFile.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr double kBackgroundDepth = -50.0;
constexpr double kEntryDepth = 10.0;
constexpr float kTerminalColour[4] = {0.4f, 0.4f, 0.4f, 0.5f};
constexpr const char* kDamaged = "a text longer than 639 characters or a number that is not finite";

enum class Kind { None, Line, Circle, Switch, Led, Terminal, Text, AText, Background };

struct Section {
    const char* word;
    Kind kind;
};

constexpr Section kSections[] = {
    {"line", Kind::Line},         {"circle", Kind::Circle}, {"switch", Kind::Switch}, {"led", Kind::Led},
    {"terminal", Kind::Terminal}, {"text", Kind::Text},     {"atext", Kind::AText},   {"background", Kind::Background},
};

void SetColour(float to[4], const float from[4]) { std::copy(from, from + 4, to); }

// "material r g b a"
void ScanColour(CScanText& scan, float m[4]) {
    std::string word;
    scan.Word(word, kMaxDrawingLine) && scan.Float(m[0]) && scan.Float(m[1]) && scan.Float(m[2]) && scan.Float(m[3]);
}

// "x1,y1 x2,y2": the two corners of a line or a background.
template <typename Record>
bool ScanCorners(CScanText& scan, Record& r) {
    // A line that is too short still counts as good; the corners it leaves out keep their values,
    // and only damage gives false.
    ScanCommaPair(scan, r.x1, r.y1) && ScanCommaPair(scan, r.x2, r.y2);
    return !scan.Damaged();
}

class CControlDrawingReader {
public:
    explicit CControlDrawingReader(const float material[4]) {
        for (float* m : {m_line.material, m_circle.material, m_text.material, m_background.material})
            SetColour(m, material);
        SetColour(m_terminal.material, kTerminalColour);
        // No data line holds a depth, so these values, set once, go into every entry that is
        // copied from here on.
        m_line.z1 = m_line.z2 = m_circle.z = m_switch.z = m_led.z = m_terminal.z = m_text.z = kEntryDepth;
        m_background.z1 = m_background.z2 = kBackgroundDepth;
    }

    const char* Line(const std::string& line) {
        const std::string_view key = FirstWord(line);
        // A keyword line is used up by its first word, so coordinates after it on the same line
        // are not read.
        for (const Section& s : kSections)
            if (key == s.word) {
                m_kind = s.kind;
                // Runs on each terminal keyword, so a colour given in one terminal section does
                // not reach the next.
                if (m_kind == Kind::Terminal) SetColour(m_terminal.material, kTerminalColour);
                return nullptr;
            }
        CScanText scan(line);
        if (key == "material") {
            if (float* m = Colour()) ScanColour(scan, m);
            return scan.Damaged() ? kDamaged : nullptr;
        }
        // A first word that is no keyword makes the line data of the current section.
        return Data(scan) ? nullptr : kDamaged;
    }

    CControlDrawingRecords records;

private:
    // The colour a "material" line sets in the current section; null where it is ignored.
    float* Colour() {
        switch (m_kind) {
            case Kind::None:
            case Kind::Line:
            // A colour in an atext section goes to the lines. Angled texts are copied from m_text,
            // whose colour only a text section changes.
            case Kind::AText: return m_line.material;
            case Kind::Circle: return m_circle.material;
            case Kind::Text: return m_text.material;
            case Kind::Background: return m_background.material;
            case Kind::Terminal: return m_terminal.material;
            case Kind::Switch:
            case Kind::Led: break;
        }
        return nullptr;
    }

    // Takes a copy, so the entry stays as the starting point for the next line of its kind; a
    // damaged line is not added.
    template <typename Record>
    static bool Add(const CScanText& scan, const Record& r, std::vector<Record>& to) {
        if (scan.Damaged()) return false;
        to.push_back(r);
        return true;
    }

    // False when the line is damaged.
    bool Data(CScanText& scan) {
        std::string word;
        switch (m_kind) {
            case Kind::Line: return ScanCorners(scan, m_line) && Add(scan, m_line, records.lines);
            case Kind::Background: return ScanCorners(scan, m_background) && Add(scan, m_background, records.backgrounds);
            case Kind::Circle:
                ScanCommaPair(scan, m_circle.x, m_circle.y) && scan.Double(m_circle.radius);
                return Add(scan, m_circle, records.circles);
            case Kind::Switch:
                ScanCommaPair(scan, m_switch.x, m_switch.y) && scan.Double(m_switch.size) && scan.Int(m_switch.value1) &&
                    scan.Int(m_switch.value2);
                return Add(scan, m_switch, records.switches);
            case Kind::Terminal:
                ScanCommaPair(scan, m_terminal.x, m_terminal.y) && scan.Double(m_terminal.size) &&
                    scan.Int(m_terminal.value1) && scan.Int(m_terminal.value2);
                return Add(scan, m_terminal, records.terminals);
            case Kind::Led:
                // green changes only when the line gets as far as the colour word; any word but
                // "green" then clears it.
                if (ScanCommaPair(scan, m_led.x, m_led.y) && scan.Double(m_led.size) && scan.Int(m_led.value) &&
                    scan.Word(word, kMaxDrawingLine))
                    m_led.green = word == "green";
                return Add(scan, m_led, records.leds);
            case Kind::Text:
            case Kind::AText: {
                // A scan that fails stops the chain, so an atext line without an angle also keeps
                // the old text. m_angle is apart from m_text.angle because text entries set that
                // to 0: after atext "1,2,30 A" and text "3,4 B", an atext line "5,6" gives B at
                // angle 30.
                if (ScanCommaPair(scan, m_text.x, m_text.y) &&
                    (m_kind == Kind::Text || (scan.Literal(',') && scan.Double(m_angle))) &&
                    scan.Word(word, kMaxDrawingText))
                    m_text.text = word;
                m_text.angle = m_kind == Kind::Text ? 0.0f : static_cast<float>(m_angle);
                return Add(scan, m_text, records.texts);
            }
            case Kind::None: break;
        }
        // Data before the first section is passed over without an error.
        return true;
    }

    Kind m_kind = Kind::None;
    // The entries of each kind as the last data line of that kind left them.
    LAB_LINE m_line;
    LAB_CIRCLE m_circle;
    LAB_SWITCH m_switch;
    LAB_LED m_led;
    LAB_TERMINAL m_terminal;
    LAB_TXT m_text;
    LAB_BKGD m_background;
    double m_angle = 0.0;  // of the last angled text
};

template <typename T>
void AppendAll(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

bool CControlDrawingRecords::Empty() const {
    return backgrounds.empty() && lines.empty() && circles.empty() && switches.empty() && leds.empty() &&
           terminals.empty() && texts.empty();
}

void ReadControlDrawing(std::istream& in, const float material[4], CControlDrawingRecords& records, int& error,
                        std::string* why) {
    CControlDrawingReader reader(material);
    // The reader fills its own records, so entries read before a failure are discarded with it.
    if (!ForEachDataLine(in, kMaxDrawingLine, [&](const std::string& line) { return reader.Line(line); }, why)) {
        error = kReadDamaged;
        return;
    }
    error = kReadDone;
    const CControlDrawingRecords& read = reader.records;
    AppendAll(records.backgrounds, read.backgrounds);
    AppendAll(records.lines, read.lines);
    AppendAll(records.circles, read.circles);
    AppendAll(records.switches, read.switches);
    AppendAll(records.leds, read.leds);
    AppendAll(records.terminals, read.terminals);
    AppendAll(records.texts, read.texts);
}

void LoadControlDrawingFile(const std::string& path, const float material[4], CControlDrawingRecords& records,
                            int& error, std::string* why) {
    std::ifstream in;
    if (OpenTextFile(in, path, error, why)) ReadControlDrawing(in, material, records, error, why);
}

void ReadBackgrounds(std::istream& in, const float material[4], std::vector<LAB_BKGD>& backgrounds, int& error,
                     std::string* why) {
    // One entry serves the whole file: after "0,0 10,5" a line "20,0" adds the rectangle 20,0
    // 10,5.
    LAB_BKGD entry;
    SetColour(entry.material, material);
    std::vector<LAB_BKGD> read;
    const bool sound = ForEachDataLine(in, kMaxDrawingLine, [&](const std::string& line) -> const char* {
        const std::string_view key = FirstWord(line);
        CScanText scan(line);
        // A background line passes both branches unscanned. A damaged rectangle fails ScanCorners,
        // is not added and is then reported by the return.
        if (key == "material")
            ScanColour(scan, entry.material);
        else if (key != "background" && ScanCorners(scan, entry))
            read.push_back(entry);
        return scan.Damaged() ? kDamaged : nullptr;
    }, why);
    if (!sound) {
        error = kReadDamaged;
        return;
    }
    error = kReadDone;
    AppendAll(backgrounds, read);
}

void LoadBackgroundFile(const std::string& path, const float material[4], std::vector<LAB_BKGD>& backgrounds,
                        int& error, std::string* why) {
    std::ifstream in;
    if (OpenTextFile(in, path, error, why)) ReadBackgrounds(in, material, backgrounds, error, why);
}
