#include "sharedlib/dialogs/ColorListCBox.h"

#include "platform/Codepage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kColorRole = Qt::UserRole + 1;

class ColorRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool disabled = !(option.state & QStyle::State_Enabled) || !(index.flags() & Qt::ItemIsEnabled);
        painter->save();
        CColorListCBox::DrawRow(*painter, option.rect, index.data(Qt::DisplayRole).toString(),
                                kt::COLORREF(index.data(kColorRole).toUInt()), option.state & QStyle::State_Selected,
                                option.state & QStyle::State_HasFocus, disabled);
        painter->restore();
    }
};

}  // namespace

CColorListCBox::CColorListCBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ColorRowDelegate(this));
    Attach();
}

void CColorListCBox::Attach() {
    if (!m_cleared) {
        clear();
        m_cleared = true;
    }
    if (count() > 0) setCurrentRow(0);
}

int CColorListCBox::AddColorString(const std::string& text, kt::COLORREF colour) {
    auto* item = new QListWidgetItem(kt::FromCp936(text));
    item->setData(kColorRole, uint(colour));
    addItem(item);
    return row(item);
}

int CColorListCBox::SetItemColor(int row, kt::COLORREF colour) {
    if (row < 0 || row >= count()) return -1;
    item(row)->setData(kColorRole, uint(colour));
    return row;
}

kt::COLORREF CColorListCBox::GetItemColor(int row) const {
    if (row < 0 || row >= count()) return 0;
    return kt::COLORREF(item(row)->data(kColorRole).toUInt());
}

void CColorListCBox::DrawRow(QPainter& painter, const QRect& rect, const QString& text, kt::COLORREF colour,
                             bool selected, bool focused, bool disabled) {
    const kt::COLORREF windowText = kt::SystemColor(QPalette::WindowText);
    kt::COLORREF background = selected ? kt::SystemColor(QPalette::Highlight) : kt::SystemColor(QPalette::Base);
    kt::COLORREF textColour = selected ? (~windowText & 0xFFFFFF) : windowText;
    painter.fillRect(rect, kt::ToQColor(background));
    if (focused) {
        QPen dotted(kt::ToQColor(textColour), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (disabled) {
        // The text colour of an inactive caption.
        textColour = kt::FromQColor(QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
        colour = textColour;
    }
    const int quarter = rect.left() + rect.width() / 4;
    const int top = rect.top() + 2, bottom = rect.top() + rect.height() - 2;
    const QRect swatch(rect.left() + 2, top, quarter - (rect.left() + 2), bottom - top);
    painter.fillRect(swatch, kt::ToQColor(colour));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.setPen(kt::ToQColor(textColour));
    painter.drawText(QRect(QPoint(quarter + 2, rect.top() + 2), rect.bottomRight()), Qt::AlignLeft | Qt::AlignTop, text);
}
