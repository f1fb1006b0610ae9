#pragma once
// The read-only block displays of the FANUC 0i T: up to five lines of a program text kept
// elsewhere, the current line white with grey text, the others white on the screen's grey. No
// editing, no word cursor, no syntax colours (the program controls have those). The current line
// moves the rows by whole jumps: a line out of view becomes the top row.
#include "ui/ColorStaticST.h"

#include <string>

// A text cell of the PROG page's views at pixel place (x, y), w wide, 13 high, on the screen's grey.
CColorStaticST* NewPageCell(QWidget* parent, int x, int y, int w, const char* text, Qt::Alignment align);

class CFanuc0iBlockRows : public CColorStaticST {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5;
    // The rows an area holds (at most five) and the characters a row shows, for a font's line
    // height and average character width.
    struct Fit {
        int rows, chars;
    };
    static Fit FitArea(int width, int height, int lineHeight, int charWidth);

    explicit CFanuc0iBlockRows(QWidget* parent = nullptr);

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
    // The text shown (lines split by '\n'), null for none; never written here.
    virtual const char* Text() const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_client[4] = {0, 0, 200, 180};
    int m_lineHeight = 1, m_charWidth = 1;
    int m_highlight[4] = {0, 0, 0, 0};
    int m_currentLine = 0, m_topLine = 0, m_visibleLines = 0, m_charsPerLine = 0, m_lineCount = 0;
};

// Over a text its owner keeps (it must outlive the control).
class CFanuc0iMdiBlkCtrl : public CFanuc0iBlockRows {
    Q_OBJECT
public:
    explicit CFanuc0iMdiBlkCtrl(QWidget* parent = nullptr);
    void SetProgramText(const char* text) {
        m_text = text;
        update();
    }

protected:
    const char* Text() const override { return m_text; }

private:
    const char* m_text = nullptr;
};

// Over the program buffer, the executing block current: the program check page's window.
class CFanuc0iBlkCtrl : public CFanuc0iBlockRows {
    Q_OBJECT
public:
    explicit CFanuc0iBlkCtrl(QWidget* parent = nullptr);

protected:
    const char* Text() const override;
};
