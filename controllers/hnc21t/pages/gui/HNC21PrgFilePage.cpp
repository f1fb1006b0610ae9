#include "controllers/hnc21t/pages/gui/HNC21PrgFilePage.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/gui/Colors.h"
#include "ui/ColorStaticST.h"

#include <QFrame>

using namespace hnc21t;

namespace {

constexpr int kRowTop = 36, kRowHeight = 14;
constexpr int kColumnLeft[3] = {0, 150, 230};
constexpr int kColumnWidth[3] = {150, 80, 107};

}  // namespace

CHNC21PrgFilePage::CHNC21PrgFilePage(QWidget* parent, const HncFonts& fonts) : QWidget(parent) {
    setObjectName(QStringLiteral("hncPage%1").arg(kTemplateId));
    resize(337, 231);
    const std::int64_t none = kt::ButtonFaceColor();
    auto add = [this, &fonts](int id, QRect r, const std::string& text, std::int64_t bk, std::int64_t ink) {
        return MakeStatic(this, id, r, text, bk, ink, fonts.text);
    };
    add(20518, {0, 0, 70, 16}, hnc21t::ScreenText("当前目录:"), none, kBlack);
    m_directory = add(20519, {70, 0, 267, 16}, "c:\\111", none, kBlack);
    static const char* const kHeaders[3] = {"文件名", "大   小", "日  期"};
    for (int c = 0; c < 3; ++c) {
        CColorStaticST* header = add(20476 + c, {kColumnLeft[c], 18, kColumnWidth[c], 16}, hnc21t::ScreenText(kHeaders[c]), kGreen, kBlue);
        header->setAlignment(Qt::AlignCenter);
    }
    static const char* const kTemplate[3] = {"01111", "1K", "2002-12-12"};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 3; ++c)
            m_cells[size_t(r)][size_t(c)] =
                add(20479 + 3 * r + c, {kColumnLeft[c], kRowTop + kRowHeight * r, kColumnWidth[c], kRowHeight}, kTemplate[c], kBlack, kYellow);
    UpdatePageCount();
    Fill();
}

void CHNC21PrgFilePage::UpdatePageCount() {
    if (g_pStateParamsHNC21T) m_page.UpdatePageCount(g_pStateParamsHNC21T->m_programCount);
}

void CHNC21PrgFilePage::Fill() {
    if (g_pStateParamsHNC21T) m_page.Fill(*g_pStateParamsHNC21T);
    ShowRows();
}

void CHNC21PrgFilePage::MoveSelectionUp() {
    if (g_pStateParamsHNC21T) m_page.MoveSelectionUp(*g_pStateParamsHNC21T);
    ShowRows();
}

void CHNC21PrgFilePage::MoveSelectionDown() {
    if (g_pStateParamsHNC21T) m_page.MoveSelectionDown(*g_pStateParamsHNC21T);
    ShowRows();
}

void CHNC21PrgFilePage::PreviousPage() {
    if (g_pStateParamsHNC21T) m_page.PreviousPage(*g_pStateParamsHNC21T);
    ShowRows();
}

void CHNC21PrgFilePage::NextPage() {
    if (g_pStateParamsHNC21T) m_page.NextPage(*g_pStateParamsHNC21T);
    ShowRows();
}

void CHNC21PrgFilePage::ShowRows() {
    for (int r = 0; r < kRows; ++r) {
        const ProgramFileRow& row = m_page.Rows()[size_t(r)];
        const bool selected = r == m_page.Row();
        const std::string texts[3] = {row.name, row.size, row.date};
        for (int c = 0; c < 3; ++c) {
            CColorStaticST* cell = m_cells[size_t(r)][size_t(c)];
            cell->SetColors(selected ? kBlue : kBlack, selected ? kWhite : kYellow);
            cell->SetText(texts[c]);
        }
    }
    // The folder is a path of the file system; the screen's texts are CP936.
    m_directory->SetText(kt::Utf8ToCp936(m_page.Directory()));
}

void CHNC21PrgFilePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdatePageCount();
    Fill();
}
