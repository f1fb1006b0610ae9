#pragma once
// The parameter grid's content and cursor without its window. A page set ("<name>.ini" of the
// milling data folder's DGNOS_ini) lists groups; each group lists parameter items (a number, or a
// number "#" bit for diagnosis items) and pages as ranges of those items. Layout 0 (parameters)
// gives bit parameters a row of bit names above their values; layout 1 (diagnosis) does not.
// Values are not held here: they are the device data's "%04dU" (user) and "%04dD" (default) keys.
#include "state/FanucParams.h"

#include <array>
#include <string>
#include <vector>

class CIniFile;

namespace fanuc0i {

// The device data as the grid reads and writes it.
class IParamData {
public:
    virtual ~IParamData() = default;
    virtual bool Ready() const = 0;
    // The parameter table's index of a number, -1 when it has none.
    virtual int IndexOf(int number) const = 0;
    virtual const tag_paramInfo& Info(int index) const = 0;
    // A key of section "GENERAL".
    virtual std::string Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
};

struct ParamItem {
    int group = 0, valueCount = 1, kind = 1, dataType = PARAM_INT, tableIndex = -1, number = 0, sub = -1;
    std::string description;
};
struct ParamPage {
    int first = 0, count = 0;
};
struct ParamGroup {
    std::string name;
    std::vector<ParamItem> items;
    std::vector<ParamPage> pages;
};

class CParamGrid {
public:
    static constexpr int kMaxGroups = 32, kMaxItems = 2000, kMaxPages = 200;

    // Replaces the groups by the file's (bounded: groups, items and pages past the bounds and page
    // ranges outside the items are dropped; numbers the table lacks are skipped). The cursor goes
    // to the first item of group 0's first page. False when the device data is not ready (the
    // groups stay as they were).
    bool LoadPageSet(CIniFile& file, int layout, const IParamData& data);
    void Clear();

    const std::vector<ParamGroup>& Groups() const { return m_groups; }
    int Layout() const { return m_layout; }
    bool Valid() const;
    int Group() const { return m_group; }
    int Page() const { return m_page; }
    // The item under the cursor (index into the group's items, -1 none) and its fields.
    int Item() const { return m_item; }
    const ParamItem* CurrentItem() const;
    int Number() const { return CurrentItem() ? CurrentItem()->number : -1; }
    int ValueRow() const { return m_valueRow; }
    // 1-8 across the eight bit cells (8 the rightmost, bit #0, and the place of whole values).
    int Slot() const { return m_slot; }
    int CursorRow() const { return m_cursorRow; }
    std::string GroupName() const;

    // Rows an item takes and the row of its first value within them.
    int SpanOf(const ParamItem& item) const;
    int ValueOffsetOf(const ParamItem& item) const;
    // The items of the page shown: first index and count (0 when none).
    ParamPage CurrentPage() const;

    void ResetCursor();
    void MoveLeft();
    void MoveRight();
    void CursorUp();
    void CursorDown();
    void PrevPage();
    void NextPage();
    // The cursor to parameter n; false (nothing changes) when no page holds it.
    bool SearchNumber(int n);
    // INPUT: true when a value was stored.
    bool InputValue(const std::string& text, IParamData& data);

private:
    void PlaceOnItem(int item, int valueRow);
    void FirstOfPage();
    void LastOfPage();
    int m_layout = 0;
    std::vector<ParamGroup> m_groups;
    int m_group = -1, m_page = -1, m_item = -1;
    int m_valueRow = 0, m_slot = 8, m_cursorRow = 0;
};

// What one row of the page shows, as the grid paints it: the item's label on its first row, then
// a name, the eight bit names, or an axis letter with a value, eight bit characters (bit #7
// first) or a single bit. `cursor` is how the cursor stands on the row: a band with a value or a
// bit cell, or a framed cell for a single bit.
struct GridRow {
    enum Cursor { kNone, kValue, kBits, kFramed };
    std::string label, name, axis, value, bits, bit;
    std::vector<std::string> bitNames;  // eight, or none
    int item = -1, valueRow = -1;       // the item and its value row on this row (-1 none)
    Cursor cursor = kNone;
};
// The rows of the page shown (empty while the device data is not ready or nothing is loaded).
std::vector<GridRow> PageRows(const CParamGrid& grid, const IParamData& data);
// Layout 1: the three lines of the cursor item's description ("&" separated); empty lines when
// the cursor row holds no item.
std::array<std::string, 3> DescriptionLines(const CParamGrid& grid, const std::vector<GridRow>& rows);

// The value key of a parameter: "%04dU", or "%04d[X]U" ... by axis for three values.
std::string ParamValueKey(int number, int valueCount, int axis, char suffix = 'U');
// The value an item shows: the user text, else the default.
std::string ShownParamValue(const IParamData& data, int number, int valueCount, int axis);
// The eight bit names of a bit parameter's name text ("," separated; "#" shows as empty).
std::vector<std::string> BitNames(const std::string& nameText);

}  // namespace fanuc0i
