#pragma once
// What the PROGRAM area's cycle form knows without its window: the open form's rows with their
// number fields, choice fields and values (kCycleEmpty802D for nothing typed), the current row,
// which rows show where (16 at a time, the current row at the bottom once past row 15), the scroll
// bar, the help key and the picture. The window draws this state and the program page reads the
// values and choice texts when the form is confirmed.
#include "controllers/sinumerik802d/controls/InputField802D.h"
#include "controllers/sinumerik802d/core/CycleForms802D.h"
#include "controllers/sinumerik802s/controls/CycleCallText.h"
#include "controllers/sinumerik802s/controls/SinumerikSelectionList.h"

#include <array>
#include <string>

namespace sinumerik {

class CycleEditor802D {
public:
    static constexpr int kRows = kCycle802DRows;
    static constexpr int kVisibleRows = 16;

    struct RowPlace {
        bool label = true;
        bool number = true;
        bool choice = false;
        int y = 0;
    };

    CycleEditor802D();
    virtual ~CycleEditor802D() = default;

    // Every row at its home place, number fields shown, choice fields and the scroll bar hidden.
    void LayoutControls();
    // A code without a form only lays the rows out again and keeps the code.
    void SetupCycle(int id);
    void FieldUp();
    void FieldDown();
    void CaretLeft();
    void CaretRight();
    void NextChoice();
    void TypeChar(char c);
    void Backspace();
    void DeleteChar();

    const CycleForm802D* Form() const { return m_form; }
    int RowCount() const { return m_form ? int(m_form->rows.size()) : 0; }
    bool IsChoiceRow(int row) const;
    std::string Title() const { return m_form ? m_form->name : std::string(); }
    std::string HelpKey() const;
    std::string Label(int row) const;

    std::array<InputField802D, kRows> m_fields;
    std::array<SinumerikSelectionList, kRows> m_choices;
    std::array<double, kRows> m_values{};
    std::array<RowPlace, kRows> m_places{};
    int m_nCycle = 85;
    int m_nCurrentRow = 0;
    int m_nPicture = 0;
    bool m_bScrollShown = false;
    int m_nScrollMax = 16;
    int m_nScrollPos = 0;
    // The program page's cycle menu level, kept here for it.
    int m_nMenuLevel = 0;

protected:
    // The window redraws what changed.
    virtual void Changed() {}

private:
    void PlaceRows();
    void LeaveRow();
    void EnterRow();
    void TakeValue();
    bool NumberRow() const { return m_form && m_nCurrentRow < RowCount() && !IsChoiceRow(m_nCurrentRow); }

    const CycleForm802D* m_form = nullptr;
};

}  // namespace sinumerik
