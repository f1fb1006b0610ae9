#include "controllers/hnc21t/pages/gui/HNC21PageMnt.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/pages/gui/HNC21BlkCtrl.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/gui/Colors.h"
#include "ui/ColorStaticST.h"

#include <algorithm>

using namespace hnc21t;

namespace {

// The large and combined modes' controls stand below the page in the layout and are moved up
// into it at start-up.
constexpr int kCombinedShift = 240;
constexpr int kLargeShift = 400;

}  // namespace

CHNC21PageMnt::CHNC21PageMnt(QWidget* parent, const HncFonts& fonts, InputSource inputs)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("hncPage%1").arg(kTemplateId));
    setAutoFillBackground(true);
    resize(337, 231);
    const QFont* text = fonts.text;
    const std::int64_t none = kt::ButtonFaceColor();
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // Text mode: file name, block list, the machine and the remaining positions.
    Add(20439, {0, 0, 72, 18}, "加工文件名:", kBlack, kGreen, text);
    Add(20440, {72, 0, 265, 18}, "111.c", kBlack, kGreen, text);
    m_blocks = new CHNC21BlkCtrl(this);
    m_blocks->setGeometry(0, 19, 337, 152);
    m_blocks->SetColorsAndFont(kBlack, kWhite, nullptr);
    Add(20442, {0, 172, 337, 2}, "", kBlue, kBlue, text);
    Add(20429, {0, 175, 160, 18}, "机床坐标", none, kBlue, text);
    Add(20434, {170, 175, 160, 18}, "剩余进给", none, kBlue, text);
    for (int block = 0; block < 2; ++block) {
        const int x = block * 170, id = block == 0 ? 20430 : 20435;
        Add(id, {x, 194, 16, 18}, "X", kBlack, kWhite, text);
        Add(id + 1, {x + 16, 194, 140, 18}, "12345.678", kBlack, kYellow, text, right);
        Add(id + 2, {x, 212, 16, 18}, "Z", kBlack, kWhite, text);
        Add(id + 3, {x + 16, 212, 140, 18}, "12345.678", kBlack, kYellow, text, right);
    }
    // Combined values: command, actual and remaining, one block under the other.
    static const char* const kBlockTitles[3] = {"指令坐标", "实际坐标", "剩余进给"};
    for (int block = 0; block < 3; ++block) {
        const int id = 20455 + 7 * block, y = kCombinedShift + 4 + 76 * block;
        Add(id, {0, y, 337, 20}, kBlockTitles[block], kBlack, kGreen, fonts.medium);
        Add(id + 1, {20, y + 22, 30, 24}, "X", kBlack, kYellow, fonts.medium);
        Add(id + 2, {50, y + 22, 220, 24}, "0.000", kBlack, kYellow, fonts.medium, right);
        Add(id + 5, {20, y + 48, 30, 24}, "Z", kBlack, kYellow, fonts.medium);
        Add(id + 6, {50, y + 48, 220, 24}, "0.000", kBlack, kYellow, fonts.medium, right);
    }
    // Large characters: the chosen position with F and S.
    Add(20443, {0, kLargeShift, 337, 18}, "机床指令坐标", kBlack, kGreen, text);
    static const int kLargeIds[4] = {20444, 20448, 20450, 20452};
    static const char* const kLargeLabels[4] = {"X", "Z", "F", "S"};
    for (int row = 0; row < 4; ++row) {
        const int y = kLargeShift + 20 + 38 * row;
        Add(kLargeIds[row], {10, y, 40, 36}, kLargeLabels[row], kBlack, kYellow, fonts.large);
        Add(kLargeIds[row] + 1, {50, y, 250, 36}, "0.000", kBlack, kYellow, fonts.large, right);
    }
    for (auto& [id, control] : m_controls) {
        if (id >= 20455 && id <= 20475) control->move(control->pos() - QPoint(0, kCombinedShift));
        else if (id >= 20443 && id <= 20453) control->move(control->pos() - QPoint(0, kLargeShift));
    }
    m_controls[20440]->SetText("");
    ShowMode(0);
}

CColorStaticST* CHNC21PageMnt::Add(int id, QRect r, const char* utf8, std::int64_t bk, std::int64_t ink, const QFont* font,
                                   Qt::Alignment align) {
    return m_controls[id] = MakeStatic(this, id, r, ScreenText(utf8), bk, ink, font, align);
}

CColorStaticST* CHNC21PageMnt::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CHNC21PageMnt::ShowMode(int mode) {
    m_mode = std::clamp(mode, 0, 3);
    for (auto& [id, control] : m_controls) control->setVisible(MonitorModeShows(m_mode, id));
    m_blocks->setVisible(MonitorModeShows(m_mode, 20441));
    m_dark = MonitorModeIsDark(m_mode);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_dark ? QColor(0, 0, 0) : kt::ToQColor(kt::ButtonFaceColor()));
    setPalette(pal);
    update();
}

void CHNC21PageMnt::Refresh() {
    if (!m_inputs) return;
    const MonitorTexts t = MonitorValues(m_inputs());
    const auto pair = [this](int xId, int zId, const XzTexts& v) {
        m_controls[xId]->SetText(v[0]);
        m_controls[zId]->SetText(v[1]);
    };
    pair(20431, 20433, t.machine);
    pair(20436, 20438, t.remaining);
    pair(20471, 20475, t.remaining);
    pair(20457, 20461, t.command);
    pair(20464, 20468, t.actual);
    if (t.large) pair(20445, 20449, *t.large);
    m_controls[20451]->SetText(t.f);
    m_controls[20453]->SetText(t.s);
}

void CHNC21PageMnt::ShowValueTitle() {
    if (m_inputs) {
        const MonitorInputs in = m_inputs();
        const std::string title = PositionTitle(in.kind, in.system);
        if (!title.empty()) m_controls[20443]->SetText(title);
    }
    Refresh();
}

void CHNC21PageMnt::SetFileName(const std::string& text) { m_controls[20440]->SetText(text); }

void CHNC21PageMnt::ShowRunProgram() {
    if (g_pStateParamsHNC21T) SetFileName(g_pStateParamsHNC21T->m_runProgramName);
    Refresh();
}

void CHNC21PageMnt::SetCurrentLine(int line) { m_blocks->SetCurrentLine(line); }

void CHNC21PageMnt::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}
