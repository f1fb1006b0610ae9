/*
 * Shows three axis positions on sliders, with markers placed by scaling values into pixels. The
 * constructor only makes the controls; SetLimits stores ranges and marker values, and Layout turns
 * them into slider ranges and geometry, at once in a visible window, otherwise on the next show.
 * OpenForLab finds or makes a view's window and remembers a new one, to which FollowAxes passes
 * positions. The ranges have to be in place before positions arrive, because QSlider clamps a
 * value to its range.
 */
#include "lab/view/gui/TravelDlg.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <string>

namespace {

QString Text(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("FAULTINFO", key)); }

// Indexed by axis * 3 + k, where k is 0 for the negative limit, 1 for zero and 2 for the positive
// limit. m_markers uses the same order, so the two must change together.
constexpr int kMarkerIds[9] = {2361, 2363, 2364, 2365, 2366, 2367, 2374, 2375, 2376};
constexpr int kSliderIds[3] = {2368, 2369, 2370};
constexpr int kLabelIds[3] = {2371, 2372, 2373};
constexpr int kRowIds[3] = {2362, 2377, 2378};
constexpr int kLabelWidth = 60, kRowWidth = 420, kMarkerWidth = 10, kRowHeight = 16;

// The caption line of one axis: language keys for its two ends and the numbers of spaces that set
// the axis marks apart.
struct RowText {
    const char* minusKey;
    const char* plusKey;
    int lead, gap, tail1, tail2;
    char axis;
};
// The Z row names its own minus limit.
constexpr RowText kRows[3] = {{"LABELXMINUSLIMIT", "LABELXPLUSLIMIT", 4, 155, 4, 6, 'X'},
                              {"LABELYMINUSLIMIT", "LABELYPLUSLIMIT", 9, 140, 6, 6, 'Y'},
                              {"LABELZMINUSLIMIT", "LABELZPLUSLIMIT", 7, 149, 3, 4, 'Z'}};

// For X this gives the minus text, 4 spaces, X-, 155 spaces, X0, 4 spaces, X+, 6 spaces, the plus
// text and 10 spaces. The gaps are fixed character counts, so they do not move with the values
// given to SetLimits.
QString RowLine(const RowText& r) {
    const QString a(QChar(r.axis));
    const QString spacer = QString(r.lead, ' ') + a + "-" + QString(r.gap, ' ') + a + "0" + QString(r.tail1, ' ') + a +
                           "+" + QString(r.tail2, ' ');
    return Text(r.minusKey) + spacer + Text(r.plusKey) + QString(10, ' ');
}

}  // namespace

CTravelDlg::CTravelDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dialog%1").arg(kTemplateId));
    setWindowTitle(Text("TITLETRAVELDLG"));
    const char* axisKeys[3] = {"LABELXAXIS", "LABELYAXIS", "LABELZAXIS"};
    for (int i = 0; i < 3; ++i) {
        m_labels[size_t(i)] = new QLabel(Text(axisKeys[i]), this);
        m_labels[size_t(i)]->setObjectName(QStringLiteral("static%1").arg(kLabelIds[i]));
        m_sliders[size_t(i)] = new QSlider(Qt::Horizontal, this);
        m_sliders[size_t(i)]->setObjectName(QStringLiteral("slider%1").arg(kSliderIds[i]));
        m_rows[size_t(i)] = new QLabel(RowLine(kRows[i]), this);
        m_rows[size_t(i)]->setObjectName(QStringLiteral("static%1").arg(kRowIds[i]));
        for (int k = 0; k < 3; ++k) {
            auto* marker = new QLabel(QStringLiteral("|"), this);
            marker->setObjectName(QStringLiteral("static%1").arg(kMarkerIds[i * 3 + k]));
            marker->setAlignment(Qt::AlignCenter);
            m_markers[size_t(i * 3 + k)] = marker;
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text("BTNOK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text("BTNCANCEL"));
    buttons->setGeometry(kLabelWidth + 30 + kSliderWidth - 180, 320, 200, 30);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setFixedSize(kLabelWidth + 30 + kSliderWidth + 40, 360);
}

namespace {
// A QPointer turns null when the view deletes its dialog, so FollowAxes never reaches a destroyed
// window. It is set only when a window is made, so it refers to the latest one.
QPointer<CTravelDlg> g_labTravel;
}

CTravelDlg* CTravelDlg::OpenForLab(QWidget* view) {
    // The view's direct children tell whether its window exists already; a dialog deeper in the
    // tree does not count.
    auto* dialog = view->findChild<CTravelDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new CTravelDlg(view);
        g_labTravel = dialog;
        dialog->setWindowFlag(Qt::Tool);
        const double range[6] = {-850, -450, -560, 70, 70, 70};
        const double markers[6] = {-800, -400, -510, 20, 20, 20};
        // Has to come before show, whose showEvent lays out from these values. Each marker lies 50
        // inside its end of the range, for example -800 for -850 and 20 for 70.
        dialog->SetLimits(range, markers);
    }
    dialog->show();
    dialog->raise();
    return dialog;
}

void CTravelDlg::SetLimits(const double range[6], const double markers[6]) {
    for (size_t i = 0; i < 3; ++i) {
        m_min[i] = range[i], m_max[i] = range[i + 3];
        m_negative[i] = markers[i], m_positive[i] = markers[i + 3];
    }
    // A hidden window keeps the new values until showEvent sees the cleared flag.
    m_laidOut = false;
    if (isVisible()) Layout();
}

int CTravelDlg::MarkerX(int width, double v, double m, double M) {
    // Equal limits would divide by zero below, so an empty or reversed range puts the marker at
    // the offset of 40.
    if (M <= m) return 40;
    // With width 300 and the range -850 to 70, the value -800 gives 300 * 50 / 920 = 16.3, cut to
    // 16, so x is 56. Zero gives 277 + 40 = 317.
    return int(std::trunc(width * (v - m) / (M - m))) + 40;
}

void CTravelDlg::SetPositions(double x, double y, double z) {
    const double p[3] = {x, y, z};
    // Truncation goes toward zero, so -12.7 becomes -12. Before the first Layout a slider still
    // has Qt's default range of 0 to 99 and would clamp a negative position to 0.
    for (size_t i = 0; i < 3; ++i) m_sliders[i]->setValue(int(std::trunc(p[i])));
}

void CTravelDlg::FollowAxes(double x, double y, double z) {
    if (g_labTravel) g_labTravel->SetPositions(x, y, z);
}

void CTravelDlg::showEvent(QShowEvent* event) {
    if (!m_laidOut) Layout();
    QDialog::showEvent(event);
}

void CTravelDlg::Layout() {
    m_laidOut = true;
    for (size_t i = 0; i < 3; ++i) {
        // The axes start at 40, 140 and 240; the last caption ends at 240 + 50 + 16 = 306, above
        // the buttons at 320.
        const int top = 40 + 100 * int(i);
        // Sliders take whole numbers, so the limits are truncated here, while the markers are
        // scaled from the untruncated ones.
        m_sliders[i]->setRange(int(std::trunc(m_min[i])), int(std::trunc(m_max[i])));
        m_labels[i]->setGeometry(20, top, kLabelWidth, 20);
        m_sliders[i]->setGeometry(kLabelWidth + 30, top, kSliderWidth, 22);
        m_rows[i]->setGeometry(20, top + 50, kRowWidth, kRowHeight);
        const double values[3] = {m_negative[i], 0.0, m_positive[i]};
        for (size_t k = 0; k < 3; ++k)
            m_markers[i * 3 + k]->setGeometry(MarkerX(kSliderWidth, values[k], m_min[i], m_max[i]), top + 25,
                                              kMarkerWidth, kRowHeight);
    }
}
