#pragma once
// A read-only block display of the FANUC 0i T: up to five lines of a text its owner keeps, the
// current line white with grey text, the others white on the screen's grey. No editing, no word
// cursor, no syntax colours (the MDI program control has those).
#include "ui/ColorStaticST.h"

#include <string>

class CFanuc0iMdiBlkCtrl : public CColorStaticST {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5;

    explicit CFanuc0iMdiBlkCtrl(QWidget* parent = nullptr);

    // The owner's text (lines split by '\n'); it must outlive the control, which never writes it.
    void SetProgramText(const char* text) {
        m_text = text;
        update();
    }
    int CountLines() const;
    // Negative or past the last line: line 0 at the top.
    void SetCurrentLine(int n);
    bool GetLine(std::string& out, int n) const;
    void SetWindowPos(int x, int y, int width, int height);

    int CurrentLine() const { return m_currentLine; }
    int TopLine() const { return m_topLine; }
    // What the last paint found.
    int VisibleLines() const { return m_visibleLines; }
    int CharsPerLine() const { return m_charsPerLine; }
    // Left, top, right, bottom of the last highlight (all 0 before one was drawn).
    const int* HighlightRect() const { return m_highlight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const char* m_text = nullptr;
    int m_client[4] = {0, 0, 200, 180};
    int m_lineHeight = 1, m_charWidth = 1;
    int m_highlight[4] = {0, 0, 0, 0};
    int m_currentLine = 0, m_topLine = 0, m_visibleLines = 0, m_charsPerLine = 0, m_lineCount = 0;
};
