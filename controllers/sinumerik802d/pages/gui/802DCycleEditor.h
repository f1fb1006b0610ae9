#pragma once
// The cycle form of the 802D PROGRAM area: title, help line, the cycle's picture and up to 16 of
// its 25 rows (label with a number field or a choice field), a scroll bar for longer forms. It
// draws the headless editor's state after every change; the program page drives its keys.
#include "controllers/sinumerik802d/core/CycleEditor802D.h"

#include <QWidget>

#include <array>

class CColorStaticST;
class CSIEMENS802SComboBox;
class CSIEMENS802SEdit_802DM;
class CSIMENSScrollBar_802DM;
class QLabel;

class C802DCycleEditor : public QWidget, public sinumerik::CycleEditor802D {
public:
    explicit C802DCycleEditor(QWidget* parent = nullptr);

    // Places the controls inside the editor (455 x 289).
    void LayoutControls();
    // The text of the current row's help key in the language file.
    std::string HelpText() const;
    CColorStaticST* TitleField() const { return m_title; }
    CColorStaticST* HelpField() const { return m_help; }
    CColorStaticST* LabelField(int row) const { return m_labels[size_t(row)]; }
    CSIEMENS802SEdit_802DM* NumberField(int row) const { return m_edits[size_t(row)]; }
    CSIEMENS802SComboBox* ChoiceField(int row) const { return m_combos[size_t(row)]; }
    CSIMENSScrollBar_802DM* ScrollBar() const { return m_scroll; }
    QLabel* PictureField() const { return m_picture; }

protected:
    void Changed() override;
    void paintEvent(QPaintEvent* event) override;

private:
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_help = nullptr;
    QLabel* m_picture = nullptr;
    std::array<CColorStaticST*, kRows> m_labels{};
    std::array<CSIEMENS802SEdit_802DM*, kRows> m_edits{};
    std::array<CSIEMENS802SComboBox*, kRows> m_combos{};
    CSIMENSScrollBar_802DM* m_scroll = nullptr;
    int m_shownPicture = -1;
};
