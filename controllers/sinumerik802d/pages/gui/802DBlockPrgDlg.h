#pragma once
// The 802D block display under the position display in AUTO: five lines of the program around the
// running block with the current one on a white bar, the selected program's name and the
// accumulated run time.
#include "controllers/sinumerik802d/pages/BlockDisplay802D.h"
#include "ui/ColorStaticST.h"

#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

class C802DBlkPrgWnd : public CColorStaticST {
public:
    explicit C802DBlkPrgWnd(QWidget* parent = nullptr);

    // Remembers the size the lines are cut to, then places the window.
    void SetPlacement(int x, int y, int width, int height);
    void SetCurrentLine(int n);
    void ResetCursor() { m_lines.Reset(); }
    const sinumerik802d::BlockWindowLines& Lines() const { return m_lines; }
    // What a paint draws: the shown lines, cut, and the index among them of the bar (-1: none).
    std::vector<std::string> ShownLines(int charsPerLine, int* bar = nullptr) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    sinumerik802d::BlockWindowLines m_lines;
    int m_width = 0, m_height = 0;
    // The lines drawn last: a cycle start's translation indexes the buffer's lines again on its
    // worker, and the window shows these meanwhile.
    mutable std::vector<std::string> m_lastLines;
    mutable int m_lastBar = -1, m_lastChars = -1;
};

class C802DBlockPrgDlg : public QWidget {
public:
    static constexpr int kTitle = 17831, kProgramName = 17832, kWindow = 17833, kRunTime = 17834;
    static constexpr int kWidth = 455, kHeight = 123;

    explicit C802DBlockPrgDlg(QWidget* parent = nullptr);

    void LayoutControls();
    void LoadTexts();
    void SetProgramName(const std::string& name);
    void RefreshRunTime();
    void SetCurrentLine(int n);
    void ResetCursor();

    C802DBlkPrgWnd* Window() const { return m_window; }
    CColorStaticST* Field(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_programName = nullptr;
    CColorStaticST* m_runTime = nullptr;
    C802DBlkPrgWnd* m_window = nullptr;
};
