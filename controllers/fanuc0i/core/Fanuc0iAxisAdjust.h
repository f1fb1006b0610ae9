#pragma once
// The axis adjustment list of the parameter set-up pages without its window: eight items of four
// texts, named from the language section, and INPUT's value going into every item of the name
// under the cursor, the column chosen by the cursor.
#include "controllers/fanuc0i/core/Fanuc0iDiagnosis.h"

#include <functional>
#include <string>
#include <vector>

namespace fanuc0i {

class CAxisAdjust {
public:
    static constexpr int kItems = 8;
    using Lookup = std::function<std::string(const std::string&)>;
    // The items as first shown, their names by `lookup`.
    explicit CAxisAdjust(const Lookup& lookup);

    const std::vector<DGNOSMENU>& Items() const { return m_items; }
    int CursorRow() const { return m_cursorRow; }
    int CursorColumn() const { return m_cursorColumn; }
    void SetCursor(int row, int column) { m_cursorRow = row, m_cursorColumn = column; }
    // The texts shown in the four columns of a row.
    static const std::string& Cell(const DGNOSMENU& item, int column);
    // Every item named `name` (letter case aside) takes the value: column 1 under the cursor on
    // column 1, else column 2 on rows 0-2 and column 3 below.
    void SetItemValue(const std::string& name, const std::string& value);
    // The cursor row has a name (INPUT takes the key-in line only then).
    bool CursorNamed() const;
    // INPUT: the value for the name of the cursor row; nothing when that name or the value is
    // empty.
    void Input(const std::string& value);
    // Every item's names from the language section again.
    void ReloadTexts(const Lookup& lookup);

private:
    std::vector<DGNOSMENU> m_items;
    int m_cursorRow = 1, m_cursorColumn = 2;
};

}  // namespace fanuc0i
