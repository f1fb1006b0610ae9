/*
 * Sets how many items the list may show each time it opens, from the item height, the combo's
 * place and the primary screen's height.
 */
#include "ui/StatusCombo.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

int CStatusCombo::DropDownHeight(int itemHeight, int top, int bottom, int screenHeight) const {
    if (itemHeight <= 0) return 0;
    const int rows = std::max(count(), 2);
    int height = itemHeight * (rows + 2);
    // Cut only when the height fits neither above nor below. Item height 20, five items, top 100,
    // bottom 120 and screen 240 turn 140 into 120, and showPopup then allows four rows.
    if (top - height < 0 && bottom + height > screenHeight) {
        const int fit = itemHeight * std::max(top / itemHeight, (screenHeight - bottom) / itemHeight);
        height = std::min(height, fit);
    }
    return height;
}

void CStatusCombo::showPopup() {
    const int itemHeight = std::max(view() ? view()->sizeHintForRow(0) : 0, fontMetrics().height());
    const QRect global(mapToGlobal(QPoint(0, 0)), size());
    QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 768;
    const int height = DropDownHeight(itemHeight, global.top(), global.bottom() + 1, screenHeight);
    // The combo's own row takes one item height, the frame about one more.
    setMaxVisibleItems(std::max(1, height / std::max(itemHeight, 1) - 2));
    QComboBox::showPopup();
}
