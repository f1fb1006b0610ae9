#pragma once
// The servo setting page of the SYSTEM group's diagnosis menu without its window: the table of
// ten servo parameters of X, Y and Z (the X/Y list and the Z list) with its cursor, the
// information items of one axis at a time with theirs, the help lines of an item, and INPUT on
// the cell under the cursor (a whole value, or one character while the list edits bits).
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace fanuc0i {

class CServoSetting {
public:
    static constexpr int kRows = 11;      // the axis heading and ten parameters
    static constexpr int kDataRows = 10;  // the cursor's rows
    static constexpr int kInfoRows = 5;   // information items a page
    // The parameter of each table row (row 0 is the axis heading).
    static constexpr std::array<int, kRows> kParameters = {0, 2000, 2020, 2001, 1820, 2084, 2085, 2022, 2023, 2024, 1821};
    // The information item that has nothing to type (the motor's name): the cursor passes it.
    static constexpr int kReadOnlyItem = 3;

    struct Row {
        int kind = 0;  // 0-10, also its list row
        std::string name;
        std::array<std::string, 3> value;  // X, Y, Z
    };
    struct InfoItem {
        int index = 0;
        std::string name;
        std::array<std::string, 4> help;
        std::array<std::string, 3> value;  // X, Y, Z
    };
    // A parameter's display text for an axis (0-2); a text of the page-text file by section, key.
    using ParamText = std::function<std::string(int number, int axis)>;
    using PageText = std::function<std::string(const char* section, const std::string& key)>;

    // The table's names and values again (the axis headings from "AXIS").
    void RefreshRows(const ParamText& param, const PageText& text);
    // Items made on the first call (count of the page definition), names and help lines each call.
    void LoadServoTexts(int count, const PageText& text);
    // A help text split at "&": up to three lines, then the text after the last "&"; lines not
    // given keep what they held.
    static void SplitHelp(const std::string& tip, std::array<std::string, 4>& lines);
    // A help line as the help box shows it ("temp" stands for a blank line).
    static std::string HelpLine(const std::string& line) { return line == "temp" ? " " : line; }

    const std::vector<Row>& Rows() const { return m_rows; }
    const std::vector<InfoItem>& Items() const { return m_items; }

    // ---- the cursors -------------------------------------------------------------------------------
    // The soft keys' mode 0, the information screen, its cursor on the first item.
    void ResetMode();
    bool ServoScreen() const { return m_servoScreen; }
    void SetServoScreen(bool table) { m_servoScreen = table; }
    int Mode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    // Table: row 0-9 of the data rows, column 0 X / 1 Y of the X/Y list, or the Z list.
    int ServoRow() const { return m_servoRow; }
    int ServoColumn() const { return m_servoColumn; }
    bool ZPage() const { return m_zPage; }
    // The axis the cursor cell belongs to: 0 X, 1 Y, 2 Z.
    int CursorAxis() const { return m_zPage ? 2 : m_servoColumn; }
    // Information list: the item under the cursor, its page (0-1) and row (0-4), the axis shown.
    int InfoItemIndex() const { return m_infoPage * kInfoRows + m_infoRow; }
    int InfoPage() const { return m_infoPage; }
    int InfoRow() const { return m_infoRow; }
    int InfoCounter() const { return m_infoCounter; }
    int InfoAxis() const { return m_infoAxis; }
    void SetInfoAxis(int axis) { m_infoAxis = (axis % 3 + 3) % 3; }
    // UP and DOWN on the screen shown: the table walks X, Y, Z and round; the information list
    // every item but the motor's name, and round.
    void OnCursorUp();
    void OnCursorDown();

    // ---- INPUT -----------------------------------------------------------------------------------
    // A typed text on a cell: without bit edit it is the new value; with bit edit at position 1
    // (the whole cell) only an eight-character text; at 2-9 one character replaces character
    // position - 2. false when the cell stays as it was.
    static bool EditCell(std::string& cell, const std::string& text, bool bitEdit, int bitPosition);
    // What INPUT stored, for the controller: a table value (parameter and axis) or an item's.
    struct Applied {
        bool table = false;
        int axis = 0;
        int kindOrItem = 0;  // the table row's kind, or the item's index
        std::string text;
    };
    // INPUT on the cursor's own row record (trimmed text; empty does nothing). The list's bit-edit
    // state applies to the table. False when nothing changed.
    bool OnInput(const std::string& typed, bool bitEdit, int bitPosition, Applied& applied);

private:
    std::vector<Row> m_rows;
    std::vector<InfoItem> m_items;
    int m_mode = 0;
    bool m_servoScreen = false;
    int m_servoRow = 0, m_servoColumn = 0;
    bool m_zPage = false;
    int m_infoRow = 0, m_infoPage = 0, m_infoCounter = 0, m_infoAxis = 0;
    void SetInfoItem(int item, int counter);
};

}  // namespace fanuc0i
