/*
 * Paints each list row through a delegate that asks the list for its colours and for the line
 * width belonging to the row number. The list holds the colours and redraws its rows when the line
 * colour changes.
 */
#include "ui/CustomListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints one wire-width item: text, then the sample line.
class WidthItemDelegate : public QStyledItemDelegate {
public:
    // The list is also the Qt parent and so deletes the delegate.
    explicit WidthItemDelegate(CCustomListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int item = index.row();
        if (item < 0) return;
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = option.state & QStyle::State_HasFocus;
        const QRect r = option.rect;
        p->save();
        if (selected) {
            p->fillRect(r, option.palette.color(QPalette::Highlight));
            p->setPen(option.palette.color(QPalette::HighlightedText));
        } else {
            p->fillRect(r, kt::ToQColor(m_list->BackgroundColor()));
            p->setPen(option.palette.color(QPalette::Text));
        }
        p->drawText(r, Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        const int width = CCustomListBox::LineWidthOf(item);
        if (width > 0) {
            // In a row 200 wide starting at 0, the sample runs from x = 45 to 195, leaving the
            // left side to the text.
            QRect line = r.adjusted(25, 2, -25, -2).translated(20, 0);
            QColor colour = selected || focused ? QColor(Qt::white) : kt::ToQColor(m_list->LineColor());
            // Flat caps keep thick lines from growing past their end points.
            QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
            p->setPen(pen);
            const int y = line.top() + line.height() / 2;
            p->drawLine(line.left(), y, line.left() + line.width(), y);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(option.fontMetrics.height() + 5);
        return s;
    }

private:
    CCustomListBox* m_list;
};

}  // namespace

CCustomListBox::CCustomListBox(QWidget* parent)
    : QListWidget(parent),
      m_textColor(kt::ButtonTextColor()),
      m_lineColor(kt::ButtonTextColor()),
      m_bkColor(kt::ButtonFaceColor()) {
    setItemDelegate(new WidthItemDelegate(this));
    // The base colour matches the row background, so the area below the last row looks the same.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, kt::ToQColor(m_bkColor));
    setPalette(pal);
}

CCustomListBox::~CCustomListBox() = default;

void CCustomListBox::SetLineColor(kt::COLORREF colour) {
    m_lineColor = colour;
    // Rows are painted on the viewport, so that is the widget to update.
    viewport()->update();
}

// Zero also tells paint to draw no line: item 3 gives 5, item 5 gives 0.
int CCustomListBox::LineWidthOf(int item) {
    return item >= 0 && item < int(kLineWidths.size()) ? kLineWidths[size_t(item)] : 0;
}
