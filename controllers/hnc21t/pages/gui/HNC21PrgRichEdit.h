#pragma once
// The HNC-21T program editor control: the edit buffer in the OEM fixed font on black, letters
// white, other characters yellow, comments from ';' green, a bar caret, the marked block on light
// grey. The cursor and block rules are the editor logic's.
#include "controllers/hnc21t/pages/HncProgramEditor.h"
#include "ui/ColorStaticST.h"

class CHNC21PrgRichEdit : public CColorStaticST {
public:
    explicit CHNC21PrgRichEdit(QWidget* parent = nullptr);
    hnc21t::ProgramEditor& Editor() { return m_editor; }
    const hnc21t::ProgramEditor& Editor() const { return m_editor; }
    // The view's rows and columns from the control's size.
    void UpdateView();
    // The next paint lays a bar under the cursor line, its text dark grey.
    void DrawCursorLineBar();
    bool CursorLineBar() const { return m_cursorBar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    hnc21t::ProgramEditor m_editor;
    bool m_cursorBar = false;
};
