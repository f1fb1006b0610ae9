#include "controllers/fanuc0im/Fanuc0iMCheckPage.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0im/Fanuc0iMPagePos.h"
#include "controllers/fanuc0im/PageFields.h"
#include "controllers/fanuc0im/Fanuc0iMPrgPages.h"
#include "controllers/fanuc0im/core/PosFormats.h"
#include "controllers/fanuc0im/program/ProgramTexts.h"
#include "controllers/fanuc0im/program/WordEditor.h"
#include "machining/document/MachiningDocument.h"
#include "nc/LumoCFLBuffer_M.h"
#include "state/StateParams.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdio>

using fanuc0im::CWordEditor;

namespace {

constexpr int kRow = 12;

// The block control lays the program out as the MEM program text does, without a cursor word.
struct BandHost : fanuc0im::IWordEditorHost {
    std::string KeyInText() const override { return {}; }
    bool SequenceNumbersOn() const override { return false; }
    bool InMemMode() const override { return false; }
    bool InEditMode() const override { return false; }
};

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%9.3f", v);
    return text;
}

std::string Number(const char* format, int v) {
    char text[16];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string Text(const char* key) { return "(" + g_LangFanucPages.GetValueNoMark("CFanuc0iMCheckPage", key) + ")"; }

QColor ToQColor(kt::COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

std::vector<CWordEditor::Cell> LayOut(int block, int first, int rows, int width, int charWidth) {
    fanuc0im::CBufferText text(g_LumoCFLBuffer_M);
    BandHost host;
    CWordEditor editor(text, host, false);
    editor.SetCursor(block, 0);
    editor.SetTopLine(first);
    editor.SetGeometry(rows, width, charWidth, true);
    return editor.Layout();
}

}  // namespace

// ---- the program block control ------------------------------------------------------------------

CFanuc0iMBlkCtrl::CFanuc0iMBlkCtrl(std::function<int()> variant, QWidget* parent) : CColorStaticST(parent), m_variant(std::move(variant)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int CFanuc0iMBlkCtrl::VisibleRows() const {
    const QFontMetrics fm(CFanuc0iMTextCtrl::OemFont());
    return std::clamp(height() / std::max(1, fm.height() + std::max(0, fm.leading())), 1, kMaxRows);
}

void CFanuc0iMBlkCtrl::SetCurrentBlock(int index) {
    m_block = index;
    if (index < 0 || index >= fanuc0im::CBufferText(g_LumoCFLBuffer_M).LineCount()) m_block = m_first = 0;
    if (m_block < m_first || m_block >= m_first + VisibleRows()) m_first = m_block;
    update();
}

std::string CFanuc0iMBlkCtrl::DrawnText() const {
    const QFontMetrics fm(CFanuc0iMTextCtrl::OemFont());
    const int cw = std::max(1, fm.averageCharWidth());
    std::string out;
    int row = 0;
    for (const CWordEditor::Cell& c : LayOut(m_block, m_first, VisibleRows(), width() - cw, cw)) {
        for (; row < c.row; ++row) out += "|";
        if (!out.empty() && out.back() != '|') out += " ";
        out += c.highlight ? "[" + c.text + "]" : c.text;
    }
    return out;
}

void CFanuc0iMBlkCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int variant = m_variant ? m_variant() : 3;
    const bool light = variant >= 3 && variant <= 5;
    p.fillRect(rect(), light ? QColor(192, 195, 203) : QColor(64, 64, 64));
    const QFont font = CFanuc0iMTextCtrl::OemFont();
    p.setFont(font);
    const QFontMetrics fm(font);
    const int lineHeight = fm.height() + std::max(0, fm.leading());
    const int cw = std::max(1, fm.averageCharWidth());
    QColor fill(255, 255, 255), band(64, 64, 64);
    if (variant == 3) fill = QColor(64, 64, 64), band = QColor(192, 195, 203);
    else if (variant == 4 || variant == 5) fill = QColor(255, 255, 0), band = QColor(0, 0, 0);
    const QColor normal = ToQColor(CurrentTextColor());
    for (const CWordEditor::Cell& c : LayOut(m_block, m_first, VisibleRows(), width() - cw, cw)) {
        const int x = c.column * cw, y = c.row * lineHeight;
        if (c.highlight) {
            // From one character before the word, at the left margin from the word itself.
            const int from = c.band ? x - cw : x;
            p.fillRect(QRect(from, y, x - from + int(c.text.size()) * cw, lineHeight), fill);
        }
        p.setPen(c.highlight ? band : normal);
        p.drawText(QPoint(x, y + fm.ascent()), QString::fromLatin1(c.text.c_str()));
    }
}

// ---- the check page -----------------------------------------------------------------------------

CFanuc0iMCheckPage::CFanuc0iMCheckPage(const QFont& font, const CFanuc0iMPagePos& positions, std::function<int()> variant, QWidget* parent)
    : QWidget(parent), m_positions(positions), m_variant(std::move(variant)) {
    setObjectName(QStringLiteral("fanuc0iMCheckPage"));
    m_block = new CFanuc0iMBlkCtrl(m_variant, this);
    m_block->setGeometry(0, 0, 300, 65);
    auto field = [this, &font](int x, int y, int w, Qt::Alignment align, const std::string& text = {}) {
        return AddPageField(this, font, QRect(x, y, w, kRow), align, text);
    };
    static constexpr const char* kAxes[3] = {"X", "Y", "Z"};
    m_positionTitle = field(5, 68, 88, Qt::AlignLeft);
    m_distanceTitle = field(92, 68, 88, Qt::AlignLeft);
    for (size_t a = 0; a < 3; ++a) {
        const int y = 80 + kRow * int(a);
        m_positionLabels[a] = field(5, y, 10, Qt::AlignLeft, kAxes[a]);
        m_positionValues[a] = field(15, y, 72, Qt::AlignRight);
        m_distanceLabels[a] = field(92, y, 10, Qt::AlignLeft, kAxes[a]);
        m_distanceValues[a] = field(102, y, 72, Qt::AlignRight);
    }
    for (size_t n = 0; n < m_gFields.size(); ++n) m_gFields[n] = field(182 + 38 * int(n % 3), 68 + kRow * int(n / 3), 36, Qt::AlignLeft);
    // B, H, D on one row, F, S, M, T on the next.
    static constexpr const char* kLabels[7] = {"B", "H", "D", "F", "S", "M", "T"};
    for (size_t i = 0; i < 7; ++i) {
        const int x = 5 + 72 * int(i < 3 ? i : i - 3), y = i < 3 ? 122 : 136;
        m_labels[i] = field(x, y, 10, Qt::AlignLeft, kLabels[i]);
        m_values[i] = field(x + 12, y, 56, Qt::AlignLeft);
    }
    ApplyColors(m_variant ? m_variant() : 3);
    ShowAbsolute();
    ShowDistanceTitle();
}

void CFanuc0iMCheckPage::ShowRelative() {
    m_absolute = false;
    m_positionTitle->SetText(Text("RELPOS"));
    UpdatePositions();
}

void CFanuc0iMCheckPage::ShowAbsolute() {
    m_absolute = true;
    m_positionTitle->SetText(Text("ABSPOS"));
    UpdatePositions();
}

void CFanuc0iMCheckPage::ShowDistanceTitle() {
    m_distanceTitle->SetText(Text("DISTGO"));
    UpdatePositions();
}

void CFanuc0iMCheckPage::RefreshPositions() {
    m_absolute ? ShowAbsolute() : ShowRelative();
    ShowDistanceTitle();
}

void CFanuc0iMCheckPage::UpdatePositions() {
    const fanuc0im::PosValues& v = m_positions.Values();
    const double* end = m_positions.EndPoint();
    for (size_t a = 0; a < 3; ++a) {
        m_distanceValues[a]->SetText(Fixed(end[a] - v.tool[a]));
        if (!m_absolute) {
            m_positionValues[a]->SetText(Fixed(m_positions.RelativeValue(int(a))));
            continue;
        }
        const double value = m_positions.AbsoluteValue(int(a));
        m_positionValues[a]->SetText(std::abs(value) < 0.001 ? std::string("0.000") : Fixed(value));
    }
}

void CFanuc0iMCheckPage::ShowModalState() {
    const CStateParams* state = g_pStateParams;
    if (!state) return;
    const FanucModalState& m = state->m_fanucMill.modal;
    // The fields list the groups 0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11.
    for (size_t n = 0; n < m_gFields.size(); ++n) m_gFields[n]->SetText(Number("G%02d", m.gCodes[(n % 3) * 4 + n / 3]));
    const CMachiningDocument* doc = CMachiningDocument::Current();
    if (doc && doc->m_nCurPoint == 0) {
        for (CColorStaticST* value : m_values) value->SetText("");
        return;
    }
    m_values[1]->SetText(m.h == 0 ? std::string() : Number("%d", m.h));
    m_values[2]->SetText(m.d == 0 ? std::string() : Number("%d", m.d));
    m_values[3]->SetText(Number("%d", int(m.feed)));
    m_values[4]->SetText(Number("%d", int(m.spindleSpeed)));
    m_values[5]->SetText(m.m < 0 ? std::string() : Number("%02d", m.m));
    m_values[6]->SetText(Number("%d", m.t));
}

void CFanuc0iMCheckPage::ApplyColors(int variant) {
    const bool light = variant >= 3 && variant <= 5;
    const kt::COLORREF background = light ? kt::RGB(192, 195, 203) : kt::RGB(64, 64, 64);
    const kt::COLORREF label = light ? kt::RGB(0, 0, 0) : kt::RGB(0, 155, 155);
    const kt::COLORREF value = light ? kt::RGB(0, 0, 0) : kt::RGB(255, 255, 255);
    for (CColorStaticST* f : {m_positionTitle, m_distanceTitle}) f->SetColors(background, label);
    for (const auto* group : {&m_positionLabels, &m_distanceLabels})
        for (CColorStaticST* f : *group) f->SetColors(background, label);
    for (const auto* group : {&m_positionValues, &m_distanceValues})
        for (CColorStaticST* f : *group) f->SetColors(background, value);
    for (CColorStaticST* f : m_labels) f->SetColors(background, label);
    for (CColorStaticST* f : m_values) f->SetColors(background, value);
    for (CColorStaticST* f : m_gFields) f->SetColors(background, value);
    m_block->SetColors(background, light ? kt::RGB(0, 0, 0) : kt::RGB(255, 255, 20));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(background));
    setPalette(pal);
    ShowModalState();
    update();
}

void CFanuc0iMCheckPage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    const int variant = m_variant ? m_variant() : 3;
    if (variant != 4 && variant != 5) return;
    // The large screens frame the positions.
    QPainter p(this);
    const QRect r(0, 68, 176, 66);
    p.setPen(QPen(QColor(240, 240, 240), 2));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QPen(QColor(100, 100, 100), 2));
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

std::string CFanuc0iMCheckPage::PositionText(int axis) const { return m_positionValues[size_t(axis)]->text().toStdString(); }
std::string CFanuc0iMCheckPage::DistanceText(int axis) const { return m_distanceValues[size_t(axis)]->text().toStdString(); }
std::string CFanuc0iMCheckPage::GFieldText(int n) const { return m_gFields[size_t(n)]->text().toStdString(); }
std::string CFanuc0iMCheckPage::ValueText(int n) const { return m_values[size_t(n)]->text().toStdString(); }
std::string CFanuc0iMCheckPage::PositionTitle() const { return m_positionTitle->text().toStdString(); }
