#include "controllers/fanuc0im/Fanuc0iMPagePos.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0im/core/PosFormats.h"
#include "platform/Codepage.h"
#include "state/StateParams.h"

#include <QPainter>

using namespace fanuc0im;

namespace {

std::string Text(const char* key) { return g_LangCnc.GetValueNoMark("Fanuc0iPagePos", key); }

const char kAxes[3] = {'X', 'Y', 'Z'};

}  // namespace

CFanuc0iMPagePos::CFanuc0iMPagePos(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CFanuc0iMPagePos::SetMachine(const double xyz[3]) { std::copy(xyz, xyz + 3, m_machine); }
void CFanuc0iMPagePos::SetAbsolute(const double xyz[3]) { std::copy(xyz, xyz + 3, m_values.tool); }
void CFanuc0iMPagePos::SetEndPoint(const double xyz[3]) { std::copy(xyz, xyz + 3, m_end); }

void CFanuc0iMPagePos::OnSoftKey(int n) {
    SyncCounters();
    const int parts = m_values.partsCount;
    const double runTime = m_values.runTime;
    m_state.OnSoftKey(n, m_values);
    if (!g_pStateParams) return;
    if (m_values.partsCount != parts) g_pStateParams->m_fanucMill.partsCount = m_values.partsCount;
    if (m_values.runTime != runTime) g_pStateParams->ResetTotalRunTime();
}

void CFanuc0iMPagePos::SyncCounters() {
    if (!g_pStateParams) return;
    m_values.partsCount = g_pStateParams->m_fanucMill.partsCount;
    m_values.runTime = g_pStateParams->GetTotalRunTime();
}

void CFanuc0iMPagePos::SetFonts(const QFont& large, const QFont& small) {
    m_large = large;
    m_small = small;
}

std::string CFanuc0iMPagePos::TitleText() const {
    static const char* const kTitles[] = {"TITLEABS", "TITLEREL", "TITLEALL"};
    return Text(kTitles[m_state.Form()]);
}

std::string CFanuc0iMPagePos::CaptionText(int n) const {
    if (n < 1 || n > 5) return {};
    const CPosPageState::Caption& c = m_state.Captions()[n - 1];
    std::string text = c.key && *c.key ? Text(c.key) : std::string();
    if (c.text) text += c.text;
    return text;
}

std::string CFanuc0iMPagePos::AxisText(int kind, int axis) const {
    switch (kind) {
    case CPosPageState::kAbsolute:
        if (axis == 2 && g_pStateParams) {
            // The active H number's tool length comes off the absolute Z.
            const FanucMillState& mill = g_pStateParams->m_fanucMill;
            const size_t h = mill.modal.h;
            return CoordinateText(AbsoluteZ(m_values.tool[2], 0.0, int(h), mill.offsets.hGeometry[h], mill.offsets.hWear[h]), true);
        }
        return CoordinateText(m_values.tool[axis], true);
    case CPosPageState::kRelative: return CoordinateText(m_values.tool[axis] - m_values.relativeOrigin[axis], true);
    case 3: return CoordinateText(m_machine[axis], false);
    default: return CoordinateText(m_end[axis] - m_values.tool[axis], false);
    }
}

void CFanuc0iMPagePos::paintEvent(QPaintEvent*) {
    SyncCounters();
    QPainter p(this);
    p.setPen(QColor(40, 40, 40));
    const int w = width();
    const int h = height();
    if (m_state.Form() == CPosPageState::kAll) {
        // Four small blocks: relative, absolute, machine, distance to go.
        static const char* const kItems[] = {"ITEMREL", "ITEMABS", "ITEMMAC", "ITEMDIS"};
        static const int kKinds[] = {CPosPageState::kRelative, CPosPageState::kAbsolute, 3, 4};
        p.setFont(m_small);
        for (int b = 0; b < 4; ++b) {
            const int x = (b % 2) * w / 2 + 4;
            const int y = (b / 2) * (h - 40) / 2 + 2;
            p.drawText(x, y + 12, kt::FromCp936(Text(kItems[b])));
            for (int a = 0; a < 3; ++a) {
                const QRect line(x + 8, y + 16 + a * 16, w / 2 - 28, 16);
                p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(kAxes[a])));
                p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(AxisText(kKinds[b], a)));
            }
        }
    } else {
        p.setFont(m_large);
        const int row = (h - 48) / 3;
        // Numbers right-aligned so the decimal points stand in one column.
        for (int a = 0; a < 3; ++a) {
            const QRect line(24, 4 + a * row, w * 3 / 4 - 24, row);
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(kAxes[a])));
            p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(AxisText(m_state.Form(), a)));
        }
    }
    p.setFont(m_small);
    if (m_state.Typing()) {
        // The preset being typed takes the counters' place.
        p.drawText(QRect(6, h - 22, w - 12, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(">") + QString::fromStdString(m_state.KeyIn()) + QStringLiteral("_"));
        return;
    }
    const double cycle = g_pStateParams ? g_pStateParams->GetCycleTime() : 0.0;
    const QString line1 = kt::FromCp936(Text("ITEMPROD")) + QStringLiteral(" %1   ").arg(m_values.partsCount) +
                          kt::FromCp936(Text("ITEMRNTM")) + QStringLiteral(" ") + QString::fromStdString(RunTimeText(m_values.runTime));
    const QString line2 = kt::FromCp936(FeedText(Text("ACTUALFEED"), m_feed)) + QStringLiteral("   ") +
                          kt::FromCp936(Text("ITEMMCTM")) + QStringLiteral(" ") + QString::fromStdString(CycleTimeText(cycle));
    p.drawText(QRect(6, h - 36, w - 12, 16), Qt::AlignLeft | Qt::AlignVCenter, line1);
    p.drawText(QRect(6, h - 18, w - 12, 16), Qt::AlignLeft | Qt::AlignVCenter, line2);
}
