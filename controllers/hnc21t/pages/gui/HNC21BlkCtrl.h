#pragma once
// The HNC-21T program block list: the lines of the run buffer in the OEM fixed font, letters
// white, other characters yellow, comments from ';' bright green, the current line on a blue band.
#include "ui/ColorStaticST.h"

#include <string>
#include <vector>

class CHNC21BlkCtrl : public CColorStaticST {
public:
    explicit CHNC21BlkCtrl(QWidget* parent = nullptr);
    // A line outside the run buffer puts the list at its top; a line out of view becomes the
    // first one shown.
    void SetCurrentLine(int n);
    void ResetLines();
    int CurrentLine() const { return m_current; }
    int FirstLine() const { return m_first; }
    // Rows and columns the control's size holds in its font.
    int VisibleRows() const;
    int VisibleColumns() const;
    static QFont OemFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_current = 0, m_first = 0;
    // The rows drawn last from m_first on: a cycle start's translation swaps called programs
    // through the run buffer on its worker, and the list shows these meanwhile.
    std::vector<std::string> m_rows;
};
