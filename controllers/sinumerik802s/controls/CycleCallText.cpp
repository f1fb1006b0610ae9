/*
 * Builds the call text from tables, one entry per cycle, so a cycle's layout is changed in its
 * table and not in the code. The 802S function walks pairs of R numbers and looks each value up by
 * its number. The 802D function walks parameter positions line by line and lets Parameter choose
 * between a list text, a number and a blank.
 */
#include "controllers/sinumerik802s/controls/CycleCallText.h"

#include "platform/Numbers.h"

#include <initializer_list>
#include <vector>

namespace sinumerik {

namespace {

// ---- 802S ----

struct RLine {
    int first;
    int second;              // 0: the first stands alone
    bool joined = false;     // no blank between the two assignments
};

// The assignments of one LCYC cycle in output order, one RLine per text line.
struct LcycBlock {
    int code;
    std::vector<RLine> lines;
};

const std::vector<LcycBlock>& LcycBlocks() {
    static const std::vector<LcycBlock> blocks = {
        {60, {{115, 116}, {117, 118}, {119, 120}, {121, 0}}},
        {75, {{101, 102}, {103, 104}, {116, 117}, {118, 119}, {120, 121}, {122, 123}, {124, 125}, {126, 127}}},
        {83, {{101, 102}, {103, 104}, {105, 107}, {108, 109}, {110, 111}, {127, 0}}},
        {84, {{101, 102}, {103, 104}, {105, 106}, {112, 113, true}}},
    };
    return blocks;
}

std::string RValue(std::span<const double> r, int number) {
    // A number past the end of the array is written as 0.000 and not left out.
    double v = size_t(number) < r.size() ? r[size_t(number)] : 0.0;
    // "%9.3lf" with its leading blanks removed.
    return kt::FormatFixed(v, 3);
}

// ---- 802D ----

constexpr double kNotGiven = 1e9;

// Positions count from 0 and run on across lines: ends of 3, 8 and 11 put 0 to 3 on the first
// line, 4 to 8 on the second and 9 to 11 on the third.
struct CallForm {
    int code;
    const char* head;                   // the call name with its opening parenthesis
    std::vector<int> lineEnds;          // last position of each line
    std::vector<int> choices;           // positions whose text is their own selection field's
    int tailFirst = 0;                  // 0: no optional tail
    int tailLast = 0;
};

const std::vector<CallForm>& CallForms() {
    static const std::vector<CallForm> forms = {
        {71, "CYCLE71 (", {3, 8, 13, 15}, {14}},
        {72, "CYCLE72 (", {3, 8, 13, 16}, {10, 11, 12, 15}},
        {81, "CYCLE81 (", {3, 4}, {}},
        {82, "CYCLE82 (", {3, 5}, {}},
        {83, "CYCLE83 (", {3, 8, 11}, {11}},
        {84, "CYCLE84 (", {3, 8, 11}, {6}},
        {840, "CYCLE840 (", {3, 8, 10}, {6, 7, 8, 9}},
        {85, "CYCLE85 (", {3, 7}, {}},
        {86, "CYCLE86 (", {3, 6, 10}, {6}},
        {87, "CYCLE87 (", {3, 5}, {5}},
        {88, "CYCLE88 (", {3, 6}, {6}},
        {89, "CYCLE89 (", {3, 5}, {}},
        {kPocket3, "POCKET3 (", {4, 11, 16}, {15, 16}, 17, 22},
        {kPocket4, "POCKET4 (", {4, 11, 18}, {12, 13}},
        {kSlot1, "SLOT1 (", {4, 11, 18}, {16, 18}, 19, 21},
        {kSlot2, "SLOT2 (", {4, 11, 18}, {16, 18}, 19, 21},
        {kLongHole, "LONGHOLE (", {4, 11, 14}, {}},
    };
    return forms;
}

// The tail position that starts a line of its own.
constexpr int kTailLineStart = 19;
constexpr const char* kNextLine = ",\n    ";

// A position past the array yields 2e9, which lies above the limit and so reads as not given.
// Exactly 1e9 still counts as given.
double ValueAt(std::span<const double> values, int position) {
    return size_t(position) < values.size() ? values[size_t(position)] : kNotGiven * 2;
}

bool Given(std::span<const double> values, int position) { return !(ValueAt(values, position) > kNotGiven); }

std::string Parameter(const CallForm& form, std::span<const double> values, int position,
                      const std::function<std::string(int)>& fieldText) {
    // List positions are settled first, so their numeric value is never looked at; without a
    // fieldText function they come out empty.
    for (int choice : form.choices)
        if (choice == position) return fieldText ? fieldText(position) : std::string();
    // The blank holds the place between the commas, so later parameters keep their position.
    if (!Given(values, position)) return " ";
    return kt::FormatGeneral(ValueAt(values, position), 6);
}

}  // namespace

std::string CycleCallText802S(int code, std::span<const double> rValues) {
    for (const LcycBlock& block : LcycBlocks()) {
        if (block.code != code) continue;
        std::string text;
        for (size_t i = 0; i < block.lines.size(); ++i) {
            const RLine& line = block.lines[i];
            if (i > 0) text += '\n';
            // Values 5 and 2.5 for the pair 101, 102 give "R101=5.000 R102=2.500"; a joined pair
            // has no blank between.
            text += "R" + std::to_string(line.first) + "=" + RValue(rValues, line.first);
            if (line.second == 0) continue;
            if (!line.joined) text += ' ';
            text += "R" + std::to_string(line.second) + "=" + RValue(rValues, line.second);
        }
        return text + "\nLCYC" + std::to_string(code) + "\n";
    }
    return {};
}

std::string CycleCallText802D(int code, std::span<const double> values,
                              const std::function<std::string(int field)>& fieldText) {
    for (const CallForm& form : CallForms()) {
        if (form.code != code) continue;
        std::string text = form.head;
        // Kept outside the line loop, so each line goes on where the one before ended.
        int position = 0;
        for (size_t line = 0; line < form.lineEnds.size(); ++line) {
            if (line > 0) text += kNextLine;
            for (bool first = true; position <= form.lineEnds[line]; ++position, first = false) {
                if (!first) text += ", ";
                text += Parameter(form, values, position, fieldText);
            }
        }
        if (form.tailFirst > 0) {
            // The tail is written up to its last given position and gaps before it become blanks.
            // If POCKET3 has only 20 given, 17 to 20 are written, with 19 opening a new line, and
            // 21 and 22 are dropped. With none given, last stays 0 and nothing is added.
            int last = 0;
            for (int p = form.tailFirst; p <= form.tailLast; ++p)
                if (Given(values, p)) last = p;
            for (int p = form.tailFirst; p <= last; ++p) {
                text += p == kTailLineStart ? kNextLine : ", ";
                text += Parameter(form, values, p, fieldText);
            }
        }
        return text + ")\n";
    }
    return {};
}

}  // namespace sinumerik
