#include "ui/ColorListBox.h"

#include "platform/Codepage.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kColorRole = Qt::UserRole + 1;

class ColorItemDelegate : public QStyledItemDelegate {
public:
    explicit ColorItemDelegate(CColorListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int row = index.row();
        if (row < 0) return;
        bool selected = (option.state & QStyle::State_Selected) && m_list->Selectable();
        QRect r = option.rect;
        p->fillRect(r, kt::ToQColor(selected ? m_list->GetItemColor(row) : kt::SystemColor(QPalette::Base)));
        if (option.state & QStyle::State_HasFocus) {
            p->save();
            p->setPen(QPen(kt::ToQColor(kt::SystemColor(QPalette::WindowText)), 1, Qt::DotLine));
            p->drawRect(r.adjusted(0, 0, -1, -1));
            p->restore();
        }
        p->setPen(kt::ToQColor(m_list->TextColorOf(row, selected)));
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (m_list->GetStyle() & LBS_USETABSTOPS) flags |= Qt::TextExpandTabs;
        p->drawText(r, flags, index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_list->style()->pixelMetric(QStyle::PM_IndicatorHeight));
        return size;
    }

private:
    CColorListBox* m_list;
};

}  // namespace

CColorListBox::CColorListBox(QWidget* parent) : MessageWindow<QListWidget>(parent) {
    setItemDelegate(new ColorItemDelegate(this));
    setUniformItemSizes(true);
}

int CColorListBox::AddColorString(const std::string& text, kt::COLORREF colour) {
    auto* item = new QListWidgetItem(kt::FromCp936(text));
    item->setData(kColorRole, QVariant::fromValue(quint32(colour)));
    addItem(item);
    return row(item);
}

kt::COLORREF CColorListBox::GetItemColor(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? kt::COLORREF(it->data(kColorRole).value<quint32>()) : 0;
}

void CColorListBox::ModifyStyle(unsigned remove, unsigned add) {
    m_style = (m_style & ~remove) | add;
    viewport()->update();
}

kt::COLORREF CColorListBox::TextColorOf(int index, bool selected) const {
    kt::COLORREF colour = GetItemColor(index);
    bool selectedLook = selected && Selectable();
    if (colour == 0) {
        if (selectedLook) return kt::SystemColor(QPalette::HighlightedText);
        if (!isEnabled()) return kt::FromQColor(palette().color(QPalette::Disabled, QPalette::Text));
        return kt::SystemColor(QPalette::Text);
    }
    if (selectedLook) return kt::RGB(255 - kt::GetRValue(colour), 255 - kt::GetGValue(colour), 255 - kt::GetBValue(colour));
    if (!isEnabled()) return kt::FromQColor(palette().color(QPalette::Disabled, QPalette::Text));
    return colour;
}
