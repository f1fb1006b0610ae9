#pragma once
// A small chart of positive values with labels: bars, a pie, or both over each other, titled by
// the window title. A click selects the bar or sector under it (its text turns bold) and tells the
// owner through the selection callback.
#include "platform/gui/Colors.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CNSChartValue {
public:
    CNSChartValue(double value, std::string label) : m_dValue(value), m_sLabel(std::move(label)) {}
    double m_dValue;      // always > 0
    std::string m_sLabel;  // CP936
};

// What the owner is told after a click (index -1, empty label and 0 when nothing was hit).
struct NSChartSelection {
    int id = 0;    // the control's id
    int code = 1;  // always 1: a selection
    int index = -1;
    char label[64] = {};  // at most 60 bytes and a terminating zero
    double value = 0;
};

class CNSChartCtrl : public QWidget {
public:
    enum { Bars = 1, Pie = 2 };

    explicit CNSChartCtrl(QWidget* parent = nullptr, int id = 0);
    ~CNSChartCtrl() override;

    // 1 when added; 0, and nothing changed, for a value of 0 or below.
    int AddValue(double value, const std::string& label, bool redraw = false);
    void RemoveAllValues();
    void SetChartType(int bits);
    int ChartType() const { return m_nChartType; }
    // 0 empties the palette, 1 six greys, 2 twelve colours; 1 when the last colour was added.
    int PrepareColors(int which);
    int AddBrush(kt::COLORREF colour);
    void RemoveAllBrushes();
    // The index of the value under a point of the client area, or -1.
    int HitTest(const QPoint& point) const;

    int Selected() const { return m_nSelected; }
    double Total() const { return m_dTotal; }
    double Largest() const { return m_dLargest; }
    int ValueCount() const { return int(m_values.size()); }
    kt::COLORREF ColorOf(int index) const;

    // In place of the parent's notification.
    std::function<void(const NSChartSelection&)> onSelection;

    // The top of the bar scale for a largest value; tick labels "%.0f" from 1 on, else "%.1f".
    static double BarScale(double largest);
    static const char* ScaleFormat(double scale);

    // The picture of the whole control as it paints it.
    QImage Render();
    // Where each sector's text goes in a client rectangle: beyond its leader, wide enough for the
    // text, and moved inside the area below the title so that no text is cut at an edge.
    std::vector<QRect> PieLabels(const QRect& client) const;
    // Each bar's text above it, in its face: kept within the bar's slot.
    struct BarText {
        QRect box;
        QFont font;
        QString text;
    };
    std::vector<BarText> BarTexts(const QRect& client) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

    virtual void DrawBars(QPainter& painter, const QRect& r);
    virtual void DrawPie(QPainter& painter, QImage& image, const QRect& r);

private:
    struct Frame {
        int left, top, right, bottom;
    };
    static Frame PlotFrame(const QRect& r) { return {r.left() + 40, r.top() + 30, r.right() - 20, r.bottom() - 20}; }
    void NotifySelection();
    void Paint(QImage& image);
    QString ValueText(size_t i, const char* format) const;
    struct PieSector {
        QPoint edge;               // where the radius closing the sector meets the circle
        QPoint inner, outer, end;  // the leader
        QRect label;
        bool moved = false;  // in from an edge, off the leader's end
        QPoint seed;  // where the fill starts
    };
    std::vector<PieSector> PieLayout(const QRect& client) const;

    int m_nId;
    std::vector<std::unique_ptr<CNSChartValue>> m_values;
    std::vector<kt::COLORREF> m_palette;
    QFont m_titleFont, m_labelFont, m_selectedFont;
    int m_nSelected = -1;
    double m_dLargest = 0, m_dTotal = 0;
    int m_nChartType = Pie;
    // Made again whenever the control's size changes.
    QImage m_bitmap;
};
