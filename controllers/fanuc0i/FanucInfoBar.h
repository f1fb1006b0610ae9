#pragma once
// The one-line status bar at the foot of the FANUC 0i CRT screens (both units): seven text cells
// for the mode, run and motion states, emergency stop and alarm marks and a clock. It knows
// nothing of the controller: its host sets colours and font, places it and writes the cells. A
// write repaints at once, and only when the cell changed (cell 5 always).
#include "controllers/fanuc0i/core/FanucInfoBarCells.h"
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QFont>
#include <QWidget>

#include <string>

class CFanucInfoBar : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr int kClockTimer = 1;

    explicit CFanucInfoBar(QWidget* parent = nullptr);

    // Cell 0-6, CP936 text, highlight flag.
    void SetItemText(int index, const std::string& text, int highlight);
    const std::string& ItemText(int index) const { return m_cells.Text(index); }
    int ItemHighlight(int index) const { return m_cells.Highlight(index); }
    // No frame while either frame colour is 0.
    void SetColors(kt::COLORREF text, kt::COLORREF back, kt::COLORREF highlightText, kt::COLORREF highlightBack,
                   kt::COLORREF frameLight, kt::COLORREF frameDark);
    void SetFont(const QFont& font) { m_font = font; }
    // Every second the time of day (clock mode 2) into cell 4.
    void StartClock();
    bool ClockRunning() const { return Timers().IsRunning(kClockTimer); }
    void SetClockMode(int mode) { m_clockMode = mode; }
    void ClearItems() { m_cells.Clear(); }
    void Redraw();
    // Paints done so far (the bar repaints only when a cell changed).
    int PaintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnTimer(int id) override;

private:
    void RepaintNow();

    CFanucInfoBarCells m_cells;
    kt::COLORREF m_text, m_back, m_highlightText, m_highlightBack;
    kt::COLORREF m_frameLight = 0, m_frameDark = 0;
    QFont m_font;
    int m_clockMode = 2;
    int m_paints = 0;
};
