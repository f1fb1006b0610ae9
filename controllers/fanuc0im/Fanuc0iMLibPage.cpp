#include "controllers/fanuc0im/Fanuc0iMLibPage.h"

#include "controllers/fanuc0im/PageFields.h"
#include "platform/TextFormat.h"
#include "platform/gui/Colors.h"
#include "ui/CNCListCtrl.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr kt::COLORREF kLight = kt::RGB(192, 195, 203);
constexpr kt::COLORREF kDark = kt::RGB(64, 64, 64);
constexpr kt::COLORREF kLabel = kt::RGB(0, 155, 155);
constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
constexpr kt::COLORREF kWhite = kt::RGB(255, 255, 255);
constexpr bool IsLabel(int n) { return n == 0 || n == 1 || n == 2 || n == 5; }

CCNCListCtrl* MakeList(QWidget* parent, const QFont& font) {
    auto* list = new CCNCListCtrl(parent);
    list->setAttribute(Qt::WA_TransparentForMouseEvents);
    list->InitFlatScrollBar();
    list->SetMouseInput(false);
    list->SetListFont(font);
    list->SetRowHeight(15);
    list->SetHeaderHeight(0);
    list->SetColors(kWhite, kDark, kWhite, kDark, kDark, kWhite);
    list->hide();
    return list;
}

}  // namespace

CFanuc0iMLibPage::CFanuc0iMLibPage(fanuc0im::CMillLibrary& library, const QFont& font, std::function<int()> variant, QWidget* parent)
    : QWidget(parent),
      m_library(library),
      m_variant(std::move(variant)),
      m_font(font),
      m_comments(MakeList(this, font)),
      m_details(MakeList(this, font)),
      m_grid(MakeList(this, font)) {
    setObjectName(QStringLiteral("fanuc0iMLibPage"));
    setAutoFillBackground(true);
    static const char* const kTexts[] = {"PROGRAM (NUM.)", "MEMORY (CHAR.)", "USED", "", "", "FREE", "", ""};
    for (size_t n = 0; n < m_fields.size(); ++n) m_fields[n] = AddPageField(this, m_font, QRect(), Qt::AlignLeft, kTexts[n]);
    for (int c = 0; c < 3; ++c) m_comments->InsertColumn(c, "", LVCFMT_LEFT, 120);
    m_details->InsertColumn(0, "", LVCFMT_LEFT, 60);
    m_details->InsertColumn(1, "", LVCFMT_LEFT, 40);
    m_details->InsertColumn(2, "", LVCFMT_LEFT, 150);
    for (int c = 0; c < kColumns; ++c) m_grid->InsertColumn(c, "", LVCFMT_LEFT, 48);
    Layout();
}

bool CFanuc0iMLibPage::WithComments() const {
    const int variant = m_variant ? m_variant() : 3;
    return variant == 4 || variant == 5;
}

CCNCListCtrl* CFanuc0iMLibPage::Shown() const {
    if (!WithComments()) return m_grid;
    return m_listStyle == 3 ? m_details : m_comments;
}

void CFanuc0iMLibPage::Layout() {
    const QRect at(2, 50, std::max(0, width()), std::max(0, height() - 70));
    for (CCNCListCtrl* list : {m_comments, m_details, m_grid}) list->setGeometry(at);
    m_comments->show();
    m_details->hide();
    m_grid->hide();
}

std::string CFanuc0iMLibPage::FieldText(int n) const {
    return n >= 0 && n < int(m_fields.size()) ? m_fields[size_t(n)]->GetText() : std::string();
}

void CFanuc0iMLibPage::WriteStatistics() {
    const int used = m_library.MemoryUsed();
    m_fields[3]->SetText(kt::FormatText("%d", {m_library.Count()}));
    m_fields[4]->SetText(kt::FormatText("%d", {used}));
    // Free places of the 144 the directory holds.
    m_fields[6]->SetText(kt::FormatText("%d", {fanuc0im::CMillLibrary::kSlots - m_library.Count()}));
    m_fields[7]->SetText(kt::FormatText("%d", {fanuc0im::CMillLibrary::kMemory - used}));
}

void CFanuc0iMLibPage::RefreshPage() {
    const int variant = m_variant ? m_variant() : 3;
    const bool light = variant == 3 || variant == 4 || variant == 5;
    const kt::COLORREF back = light ? kLight : kDark;
    QPalette p = palette();
    p.setColor(QPalette::Window, kt::ToQColor(back));
    setPalette(p);
    for (size_t n = 0; n < m_fields.size(); ++n)
        m_fields[n]->SetColors(back, light ? kBlack : IsLabel(int(n)) ? kLabel : kWhite);
    const kt::COLORREF text = light ? kBlack : kWhite;
    for (CCNCListCtrl* list : {m_comments, m_details, m_grid}) list->SetColors(text, back, text, back, back, text);
    // The titles, labels and values: the large screens put them at their own places; the
    // titles are wide enough for their texts.
    struct Place {
        int x, y, w;
    };
    static constexpr Place kLarge[] = {{54, 3, 120}, {184, 3, 120}, {22, 18, 30}, {54, 18, 60}, {184, 18, 60}, {22, 33, 30}, {54, 33, 60}, {184, 33, 60}};
    static constexpr Place kStandard[] = {{54, 3, 120}, {184, 3, 120}, {4, 18, 48}, {54, 18, 60}, {184, 18, 60}, {4, 33, 48}, {54, 33, 60}, {184, 33, 60}};
    const Place* places = WithComments() ? kLarge : kStandard;
    for (size_t n = 0; n < m_fields.size(); ++n) m_fields[n]->setGeometry(places[n].x, places[n].y, places[n].w, 15);
    WriteStatistics();
    RefreshList();
    update();
}

void CFanuc0iMLibPage::RefreshList() {
    CCNCListCtrl* shown = Shown();
    for (CCNCListCtrl* list : {m_comments, m_details, m_grid}) list->setVisible(list == shown);
    shown->DeleteAllItems();
    shown->setGeometry(2, 50, std::max(0, width() - 2), std::max(0, height() - 70));
    const int count = m_library.Count();
    auto number = [&](int index, int blanks) {
        const int n = m_library.Number(index);
        return n >= 1 && n <= 9999 ? kt::FormatText("O%04d", {n}) : std::string(size_t(blanks), ' ');
    };
    if (WithComments()) {
        // Six entries a page below the header row.
        const int perPage = kRows - 1;
        if (m_page > 0 && m_page * perPage >= count) --m_page;
        shown->InsertItem(0, "O NO.");
        if (m_listStyle == 3) {
            shown->SetItemText(0, 1, "   ");
            shown->SetItemText(0, 2, "COMMENT");
        } else {
            shown->SetItemText(0, 1, "COMMENT");
        }
        for (int r = 1; r < kRows; ++r) {
            const int index = m_page * perPage + r - 1;
            if (index >= count) break;
            const int row = shown->InsertItem(r, number(index, 5));
            if (m_listStyle == 3) {
                shown->SetItemText(row, 1, kt::FormatText("%d", {m_library.Size(index)}));
                shown->SetItemText(row, 2, m_library.Date(index));
            } else {
                shown->SetItemText(row, 1, m_library.Comment(index));
            }
        }
    } else {
        for (int c = 0; c < kColumns; ++c) shown->SetColumnWidth(c, std::max(1, (width() - 2) / kColumns));
        // Pages of 42 entries: every entry shows on one of them.
        if (m_page > 0 && m_page * kGridStep >= count) --m_page;
        const int start = m_page * kGridStep;
        for (int r = 0; r < kRows; ++r) {
            const int row = shown->InsertItem(r, number(start + r * kColumns, 6));
            for (int c = 1; c < kColumns; ++c) shown->SetItemText(row, c, number(start + r * kColumns + c, 6));
        }
    }
    shown->update();
}

void CFanuc0iMLibPage::PageBack() {
    if (m_page == 0) return;
    --m_page;
    RefreshList();
}

void CFanuc0iMLibPage::PageForward() {
    const int count = m_library.Count();
    const bool more = WithComments() ? (m_page + 1) * (kRows - 1) < count : m_page * kGridStep + kGridStep < count;
    if (!more) return;
    ++m_page;
    RefreshList();
}

void CFanuc0iMLibPage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!WithComments()) return;
    QPainter p(this);
    // The statistics' frame, light above and left, dark below and right.
    const int w = width();
    p.setPen(QColor(240, 240, 240));
    p.drawLine(20, 1, 20, 49);
    p.drawLine(20, 1, w - 2, 1);
    p.setPen(QColor(100, 100, 100));
    p.drawLine(21, 2, 21, 48);
    p.drawLine(21, 2, w - 3, 2);
    p.setPen(QColor(30, 30, 30));
    p.drawLine(w - 2, 1, w - 2, 49);
    p.drawLine(20, 49, w - 2, 49);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(w - 3, 2, w - 3, 48);
    p.drawLine(21, 48, w - 3, 48);
    // The list sunk into the page.
    const QRect list = Shown()->geometry().adjusted(-1, -1, 0, 0);
    p.setPen(QColor(100, 100, 100));
    p.drawLine(list.topLeft(), list.topRight());
    p.drawLine(list.topLeft(), list.bottomLeft());
    p.setPen(QColor(240, 240, 240));
    p.drawLine(list.bottomLeft(), list.bottomRight());
    p.drawLine(list.topRight(), list.bottomRight());
}
