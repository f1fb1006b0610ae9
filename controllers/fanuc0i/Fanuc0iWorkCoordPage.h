#pragma once
// The work coordinate sub-page of the FANUC 0i T OFS/SET page: EXT and G54-G59 with their X and
// Z, four a screen page in two columns, and the cell cursor.
#include "controllers/fanuc0i/core/Fanuc0iWorkCoords.h"

#include <QWidget>

#include <array>
#include <string>

class CColorStaticST;

class CFanuc0iWorkCoordPage : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iWorkCoordPage(QWidget* parent = nullptr);

    const fanuc0i::CFanuc0iWorkCoords& Table() const { return m_table; }
    // Headers from the language file and the entries of the screen page.
    void Refresh();
    void Page(bool up);
    void Cursor(fanuc0i::IOftSubPages::Dir d);
    void SearchNumber(int n);
    // The key-in text for INPUT, +INPUT and measurement.
    void InputValue(const std::string& keyIn, bool add);
    void MeasureInput(const std::string& keyIn);
    // Every cell in the page colours of the screen variant and its font, the cursor marked.
    void ApplyLayout(const QFont& font, int variant);

    // For tests: a slot's number, name and value (axis 0 X, 1 Z) as shown, and a header.
    std::string NumberText(int slot) const;
    std::string NameText(int slot) const;
    std::string ValueText(int slot, int axis) const;
    std::string HeaderText(int n) const;
    bool SlotVisible(int slot) const;

private:
    struct Slot {
        CColorStaticST *number, *name;
        std::array<CColorStaticST*, 2> labels, values;
    };
    CColorStaticST* CursorCell() { return m_slots[size_t(m_table.Slot())].values[size_t(m_table.Axis())]; }
    void PaintCursor(bool cursor);
    void Moved(int fromSlot, int fromAxis);
    void Changed();
    void After(fanuc0i::CFanuc0iWorkCoords::Result r);

    fanuc0i::CFanuc0iWorkCoords m_table;
    std::array<Slot, 4> m_slots{};
    std::array<CColorStaticST*, 4> m_headers{};  // number, number, data, data
    bool m_lightScheme = false;
};
