#pragma once
// The parameter grid's window: the rows of grid/ParamGrid's page on a text grid of 20 rows and 50
// columns, labels and names in the text colour, the values on the cursor row in the cursor text
// colour with a band and a cell (or a framed cell for a single bit).
#include "controllers/fanuc0i/grid/ParamGrid.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <algorithm>

class CXMLOperateClass : public QWidget {
    Q_OBJECT
public:
    explicit CXMLOperateClass(QWidget* parent);
    fanuc0i::CParamGrid& Grid() { return m_grid; }
    // Back, text, cursor text, band, cell.
    void SetColors(QColor back, QColor text, QColor cursorText, QColor band, QColor cell);
    void SetGridFont(const QFont& font) { m_font = font; }
    // The device data the grid reads; null shows only the background.
    void SetData(fanuc0i::IParamData* data) { m_data = data; }
    fanuc0i::IParamData* Data() const { return m_data; }
    bool LoadPageSet(const std::string& name, int layout);
    bool InputValue(const std::string& text);
    // The digits a value cell is set for, 1-8.
    int DigitWidth() const { return m_digitWidth; }
    void ZoomIn() { m_digitWidth = std::min(m_digitWidth + 1, 8); }
    void ZoomOut() { m_digitWidth = std::max(m_digitWidth - 1, 1); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fanuc0i::CParamGrid m_grid;
    fanuc0i::IParamData* m_data = nullptr;
    QColor m_back = Qt::white, m_text = Qt::black, m_cursorText = Qt::white, m_band = Qt::black, m_cell = QColor(0, 255, 0);
    QFont m_font;
    int m_rows = 20, m_columns = 50;
    int m_digitWidth = 1;
};
