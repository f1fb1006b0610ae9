/*
 * Parses link records line by line as a small state machine. ReadComponentLinks fetches and counts
 * the lines, and CLinkReader takes each one according to whether a header, a colour or a point
 * line is due. A message from the reader stops the loop and becomes the error text with the line
 * number, while null lets it go on. Finished records go straight into the caller's list, so those
 * before an error stay there.
 */
#include "graphics/readers/ComponentLinkFile.h"

#include "platform/MessageBox.h"

#include <algorithm>
#include <fstream>
#include <string_view>

namespace {

// A word's position here becomes kind1 or kind2, so the order has to match LinkKind.
constexpr std::string_view kKindWords[] = {"spindle", "control", "axis", "io", "system", "machine"};

// The kind of a kind word, or -1.
int KindOf(std::string_view word) {
    for (size_t i = 0; i < std::size(kKindWords); ++i)
        if (word == kKindWords[i]) return static_cast<int>(i);
    return -1;
}

enum class Expect { Header, Colour, Point };

class CLinkReader {
public:
    CLinkReader(const float material[4], std::vector<LAB_LINK>& links) : m_links(links) {
        std::copy(material, material + 4, m_colour);
    }

    // Nullptr to go on, else what is wrong.
    const char* Line(const std::string& line) {
        // Comments are dropped before the state is looked at, so one between a header and its
        // colour line does not use up the colour line.
        if (!line.empty() && line[0] == ';') return nullptr;
        switch (m_expect) {
            case Expect::Header: return line.empty() ? nullptr : Header(line);
            case Expect::Colour:
                // Whatever stands here counts as the colour line, so the state moves on first; an
                // empty line ends the record at once, with no points.
                m_expect = Expect::Point;
                if (line.empty()) return End();
                if (FirstWord(line) == "material") {
                    CScanText scan(line);
                    std::string word;
                    scan.Word(word, kMaxLinkLine) && scan.Float(m_colour[0]) && scan.Float(m_colour[1]) &&
                        scan.Float(m_colour[2]) && scan.Float(m_colour[3]);
                    if (scan.Damaged()) return "a number that is not finite";
                }
                return nullptr;
            case Expect::Point: return line.empty() ? End() : Point(line);
        }
        return nullptr;
    }

    // Nullptr when the file may end here.
    const char* AtEnd() const {
        // At Point the file may also end, but the open record is lost, since only End stores it.
        return m_expect == Expect::Colour ? "the file ends after the first line of a record" : nullptr;
    }

private:
    const char* Header(const std::string& line) {
        CScanText scan(line);
        std::string first, second;
        LAB_LINK& r = m_header;
        scan.Word(first, kMaxLinkLine) && scan.Int(r.number1) && scan.Word(second, kMaxLinkLine) &&
            scan.Int(r.number2) && scan.Int(r.value1) && scan.Int(r.value2);
        r.kind1 = KindOf(first);
        r.kind2 = KindOf(second);
        if (r.kind1 < 0 || r.kind2 < 0) return Refuse(line, "a component kind that is not known");
        // m_header never gets points, so the copy starts a record with an empty list while
        // m_header keeps its numbers for the next header.
        m_record = r;
        m_expect = Expect::Colour;
        return nullptr;
    }

    const char* Point(const std::string& line) {
        if (m_record.points.size() == kMaxLinkPoints) return Refuse(line, "more than 50 points in a record");
        CScanText scan(line);
        // m_point outlives the record: after "1,2,3" a line "4,5" gives 4, 5, 3.
        ScanCommaPair(scan, m_point.x, m_point.y) && scan.Literal(',') && scan.Double(m_point.z);
        if (scan.Damaged()) return "a number that is not finite";
        m_record.points.push_back(m_point);
        return nullptr;
    }

    const char* End() {
        // m_colour is copied and not reset, so a record without a material line takes the colour
        // of the one before.
        std::copy(m_colour, m_colour + 4, m_record.material);
        m_links.push_back(std::move(m_record));
        m_record = LAB_LINK();
        m_expect = Expect::Header;
        return nullptr;
    }

    static const char* Refuse(const std::string& line, const char* what) {
        kt::MessageBox("link.txt error\n\"" + line + "\"");
        return what;
    }

    std::vector<LAB_LINK>& m_links;
    Expect m_expect = Expect::Header;
    float m_colour[4];
    LAB_LINK m_header;  // the first line's numbers as the last one left them
    LAB_LINK m_record;
    LAB_LINK_POINT m_point;
};

}  // namespace

void ReadComponentLinks(std::istream& in, const float material[4], std::vector<LAB_LINK>& links, int& error,
                        std::string* why) {
    CLinkReader reader(material, links);
    std::string line;
    for (int lineNo = 1;; ++lineNo) {
        const int status = ReadLine(in, line, kMaxLinkLine);
        const char* what = status > 0 ? "longer than 1023 characters" : status < 0 ? reader.AtEnd() : reader.Line(line);
        if (what) {
            error = 1;
            if (why) *why = "line " + std::to_string(lineNo) + ": " + what;
            return;
        }
        if (status < 0) break;
    }
    error = 0;
}

void LoadComponentLinkFile(const std::string& path, const float material[4], std::vector<LAB_LINK>& links, int& error,
                           std::string* why) {
    std::ifstream in;
    if (OpenTextFile(in, path, error, why)) ReadComponentLinks(in, material, links, error, why);
}
