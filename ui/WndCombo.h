#pragma once
// The drop-down grid of a picker button: colour swatches or cells of a picture strip, with an
// optional line under the grid naming the item under the mouse. Items can be left out; the
// cells then show the remaining items in order.
#include "platform/gui/Colors.h"

#include <QPixmap>
#include <QWidget>

#include <string>
#include <vector>

class CButtonCombo;

class CWndCombo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextLineHeight = 21;

    CWndCombo();
    ~CWndCombo() override;

    // Colour grid: item count = columns x rows.
    void CreateColorGrid(CButtonCombo* owner, int columns, int rows, int cellWidth, int cellHeight,
                         const std::string& texts);
    // Picture grid from a strip whose k-th cell (cellWidth wide, the strip's height) is item k.
    // False when the strip resource is missing.
    bool CreatePictureGrid(CButtonCombo* owner, int columns, int rows, int bitmapId, int itemCount, int cellWidth,
                           const std::string& texts);
    // Empties the list, then inserts each value once, ascending.
    void SetLeftOutItems(const std::vector<int>& items);
    const std::vector<int>& LeftOutItems() const { return m_leftOut; }

    bool IsPictureMode() const { return !m_strip.isNull(); }
    int ItemCount() const { return m_itemCount; }
    int HotItem() const { return m_hot; }
    void SetHotItem(int item);
    // The item a cell position shows, -1 for an empty position.
    int ItemAtPosition(int position) const;
    // The cell rectangle of a position (client coordinates).
    QRect CellRect(int position) const;
    // The position under a client point, -1 for none.
    int PositionAt(QPoint point) const;
    // The value of an item: its number for pictures, its palette colour for swatches.
    int ValueOf(int item) const;
    const std::vector<std::string>& Texts() const { return m_texts; }
    // Draws an item's picture cell centred in a rectangle (picture grids).
    void DrawPicture(QPainter& p, int item, const QRect& rect) const;
    // Size of the grid window.
    QSize GridSize() const;

    // The grid lost the focus: unless the mouse is over the owner button, it closes.
    void OnKillFocus(QPoint globalCursor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTexts(const std::string& texts);
    int CellWidthOnScreen() const;
    int CellHeightOnScreen() const;

    std::vector<int> m_leftOut;
    int m_columns = 0;
    int m_rows = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    CButtonCombo* m_owner = nullptr;
    kt::COLORREF m_bkColor;
    int m_hot = 0;
    int m_itemCount = -1;
    QPixmap m_strip;  // transparent where the strip had its top-left colour
    std::vector<std::string> m_texts;
};

// Entry n (0 to 254) of the screen's 256-colour system palette.
kt::COLORREF SystemPaletteColor(int n);
