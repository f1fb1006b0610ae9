#pragma once
// The work shift sub-page of the FANUC 0i T OFS/SET page: the shift pair and the measured pair
// with the cursor field, and the relative position U/W.
#include "controllers/fanuc0i/core/Fanuc0iWorkShift.h"

#include <QWidget>

#include <array>
#include <string>

class CColorStaticST;

class CFanuc0iWPShiftPage : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iWPShiftPage(QWidget* parent = nullptr);

    void RefreshValues();
    // Headers from the language file and the relative position.
    void UpdateTexts();
    // INPUT of the key-in value (nothing when none parsed).
    void InputValue(bool parsed, double value);
    void Cursor(fanuc0i::IOftSubPages::Dir d);
    // Every cell in the page colours and the screen font, the cursor field inverted.
    void ApplyLayout(const QFont& font);

    int CursorField() const { return m_shift.Cursor(); }
    // For tests: field 0-3, U (0) and W (1), the two headers.
    std::string FieldText(int field) const;
    std::string PositionText(int axis) const;
    std::string HeaderText(int n) const;

private:
    void PaintField(int field, bool cursor);

    fanuc0i::CFanuc0iWorkShift m_shift;
    std::array<CColorStaticST*, 4> m_fields{};
    std::array<CColorStaticST*, 2> m_headers{}, m_position{};
    CColorStaticST* m_positionTitle = nullptr;
};
