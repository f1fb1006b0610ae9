#include "controllers/hnc21t/pages/gui/HNC21PageToolTable.h"

#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "ui/ColorStaticST.h"

using namespace hnc21t;

namespace {

constexpr int kWidth = 337, kLabelHeight = 16, kHeaderTop = 18, kHeaderHeight = 16, kRowTop = 36, kRowHeight = 14;
constexpr kt::COLORREF kRed = kt::RGB(255, 0, 0);

}  // namespace

CHNC21PageToolTable::CHNC21PageToolTable(QWidget* parent, const HncFonts& fonts, HncToolTable& table, int templateId,
                                         const char* label, std::initializer_list<const char*> headers,
                                         std::int64_t headerInk)
    : QWidget(parent), m_table(table), m_columns(int(headers.size())) {
    setObjectName(QStringLiteral("hncPage%1").arg(templateId));
    resize(kWidth, kRowTop + kRowHeight * HncToolTable::kRows);
    MakeStatic(this, 0, {0, 0, kWidth, kLabelHeight}, ScreenText(label), kLightGrey, kBlack, fonts.text);
    const int width = kWidth / m_columns;
    int c = 0;
    for (const char* header : headers) {
        MakeStatic(this, 0, {c * width, kHeaderTop, width, kHeaderHeight}, ScreenText(header), kGreen, headerInk, fonts.text,
                   Qt::AlignCenter);
        for (int r = 0; r < HncToolTable::kRows; ++r)
            m_cells[size_t(c)][size_t(r)] =
                MakeStatic(this, 0, {c * width, kRowTop + kRowHeight * r, width, kRowHeight}, "", kBlack, kYellow, fonts.text, Qt::AlignCenter);
        ++c;
    }
    Refresh();
}

void CHNC21PageToolTable::Refresh() {
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < HncToolTable::kRows; ++r) {
            CColorStaticST* cell = m_cells[size_t(c)][size_t(r)];
            const bool edited = m_table.Editing() && r == m_table.Row() && c == m_table.Column() + 1;
            if (edited) {
                cell->SetColors(kWhite, kBlack);
                cell->SetText(m_table.EditText());
                continue;
            }
            switch (m_table.Look(c, r)) {
            case CellLook::Current: cell->SetColors(kBlue, kWhite); break;
            case CellLook::Standard: cell->SetColors(kRed, kYellow); break;
            case CellLook::Normal: cell->SetColors(kBlack, kYellow); break;
            }
            cell->SetText(m_table.CellText(c, r));
        }
}

void CHNC21PageToolTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_table.ShowTable();
    Refresh();
}
