/*
 * Builds a modeless tool window with a length row and an angle row for each of two coolant hoses,
 * and turns arrow clicks into hose adjustments. Every arrow goes through OnDeltaPos with its
 * control id and a signed delta, which moves the hose and then asks for a redraw. ShowAdjust and
 * OnHide switch the label flag together with the window, so the two stay in step when those are
 * used.
 */
#include "app/documents/gui/CoolWaterAdjustDlg.h"

#include "common/GlobalIni.h"
#include "models3d/machine/Lathe.h"
#include "platform/Codepage.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The language table holds code page 936 bytes, converted here for Qt.
QString Text(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("ADJUSTCOOLANTDLG", key)); }

}  // namespace

CCoolWaterAdjustDlg::CCoolWaterAdjustDlg(CLathe& machine, int& labels, std::function<void()> redraw,
                                         QWidget* parent)
    : QDialog(parent, Qt::Tool), m_machine(machine), m_labels(labels), m_redraw(std::move(redraw)) {
    setObjectName("coolantAdjustDialog");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // One line per hose, length id before angle id, matching the row order below.
    const int controls[2][2] = {{IDC_LENGTH1, IDC_ANGLE1}, {IDC_LENGTH2, IDC_ANGLE2}};
    for (int hose = 0; hose < 2; ++hose) {
        m_hose[hose] = new QGroupBox(this);
        m_hose[hose]->setObjectName(QString("hose%1").arg(hose + 1));
        auto* grid = new QGridLayout(m_hose[hose]);
        for (int row = 0; row < 2; ++row) {
            QLabel* label = new QLabel(m_hose[hose]);
            (row == 0 ? m_length : m_angle)[hose] = label;
            grid->addWidget(label, row, 0);
            grid->addWidget(new QLabel("-", m_hose[hose]), row, 1);
            // The up-down control: its left arrow a positive delta, the right one a negative.
            const int id = controls[hose][row];
            for (int side = 0; side < 2; ++side) {
                auto* arrow = new QToolButton(m_hose[hose]);
                arrow->setArrowType(side == 0 ? Qt::LeftArrow : Qt::RightArrow);
                // Holding an arrow down repeats its click, so the hose keeps moving step by step.
                arrow->setAutoRepeat(true);
                arrow->setObjectName(QString("updown%1%2").arg(id).arg(side == 0 ? "minus" : "plus"));
                // The id and side are captured by value, since these loop variables are gone when
                // the click arrives.
                connect(arrow, &QToolButton::clicked, this, [this, id, side] { OnDeltaPos(id, side == 0 ? 1 : -1); });
                grid->addWidget(arrow, row, 2 + side);
            }
            grid->addWidget(new QLabel("+", m_hose[hose]), row, 4);
        }
        layout->addWidget(m_hose[hose]);
    }
    m_hide = new QPushButton(this);
    m_hide->setObjectName("hide");
    connect(m_hide, &QPushButton::clicked, this, &CCoolWaterAdjustDlg::OnHide);
    layout->addWidget(m_hide);
    // Must follow the creation of all widgets, because it writes to every group, label and the
    // hide button.
    OnInitDialog();
    hide();
}

// Sets texts only and creates nothing, so it can run again at each language change.
void CCoolWaterAdjustDlg::OnInitDialog() {
    setWindowTitle(Text("TITLE"));
    m_hide->setText(Text("LABELHIDE"));
    for (int hose = 0; hose < 2; ++hose) {
        m_hose[hose]->setTitle(Text("COOLANTPIPE") + QString::number(hose + 1));
        m_length[hose]->setText(Text("LENGADJUST"));
        m_angle[hose]->setText(Text("ANGLEADJUST"));
    }
}

void CCoolWaterAdjustDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) OnInitDialog();
    QDialog::changeEvent(event);
}

void CCoolWaterAdjustDlg::ShowAdjust() {
    // Set before the redraw callback runs, so that drawing already sees the new value.
    m_labels = 1;
    show();
    raise();
    if (m_redraw) m_redraw();
}

void CCoolWaterAdjustDlg::OnDeltaPos(int control, int delta) {
    // The sign is turned round: the left arrow's delta 1 becomes direction -1, the right arrow's
    // -1 becomes 1. A delta of 0 would count as 1.
    const int direction = delta <= 0 ? 1 : -1;
    switch (control) {
    case IDC_LENGTH1: m_machine.m_hose1.AdjustLength(1, direction); break;
    case IDC_LENGTH2: m_machine.m_hose2.AdjustLength(2, direction); break;
    case IDC_ANGLE1: m_machine.m_hose1.AdjustAngle(1, direction); break;
    case IDC_ANGLE2: m_machine.m_hose2.AdjustAngle(2, direction); break;
    // An unknown control changes nothing, so the redraw is skipped.
    default: return;
    }
    if (m_redraw) m_redraw();
}

void CCoolWaterAdjustDlg::OnHide() {
    m_labels = 0;
    hide();
    if (m_redraw) m_redraw();
}
