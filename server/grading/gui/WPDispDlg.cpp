/*
 * Shows one workpiece record in a modal dialog and takes the teacher's corrections back as plain
 * numbers. OnInitDialog builds the widgets once, copies the workpiece into the public value
 * members and those into the fields; accept runs the other way through ControlsToValues and closes
 * the dialog only when the changed fields pass. The workpiece itself is only read here, so the
 * opener must copy the members back after an accepted exec(). Cut amounts are fractions in the
 * workpiece but percentages in the members and fields.
 */
#include "server/grading/gui/WPDispDlg.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "server/controls/gl/OpenGLWin2D.h"
#include "server/core/ServerGlobals.h"
#include "server/grading/WPBaseInfor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

std::string Disp(const std::string& key) { return ServerText("CWPDispDlg", key); }
std::string Lib(const std::string& key) { return ServerText("ExamLibMSG", key); }
QString Q(const std::string& cp936) { return kt::FromCp936(cp936); }
// Fifteen significant digits hide binary rounding: a stored 0.29 times 100 is 28.999999999999996
// and shows as 29. ControlsToValues compares field texts with this same output to find untouched
// fields, so filling and comparing must keep one format.
QString Number(double value) { return QString::number(value, 'g', 15); }

}  // namespace

CWPDispDlg::CWPDispDlg(QWidget* parent) : QDialog(parent) {}

std::string CWPDispDlg::InfoText(const CWPBaseInfor& wp) {
    // A turned part has a length and a diameter, taken from m_dTurnA; the width and height are
    // used for kind 0 alone.
    if (wp.m_nKind == 1)
        return kt::FormatText("%s\n%s%9.3lf\n%s%9.3lf",
                              {Lib("Turning"), Lib("Length"), wp.m_dLength, Lib("Diameter"), wp.m_dTurnA});
    if (wp.m_nKind == 0)
        return kt::FormatText("%s\n%s%9.3lf\n%s%9.3lf\n%s%9.3lf", {Lib("Milling"), Lib("Length"), wp.m_dLength,
                                                                  Lib("Width"), wp.m_dWidth, Lib("Height"), wp.m_dHeight});
    return {};
}

void CWPDispDlg::Build() {
    // Build adds children and a layout to this dialog, so it may run only once. The flag is what
    // OnInitDialog and accept test before calling it.
    m_built = true;
    setWindowTitle(Q(Disp("TITLE")));
    auto* outer = new QHBoxLayout(this);
    m_view = new COpenGLWin2D(this);
    m_view->setObjectName("1133");
    m_view->setMinimumSize(400, 400);
    outer->addWidget(m_view, 1);

    auto* side = new QVBoxLayout;
    // The id becomes the object name, which is how Control() finds the widget later. Labels made
    // without a text are filled by OnInitDialog.
    auto label = [this](int id, const std::string& text = {}) {
        auto* l = new QLabel(Q(text), this);
        l->setObjectName(QString::number(id));
        return l;
    };
    auto* info = new QGroupBox(Q(Disp("IDC_WP_DISP_WPINFO")), this);
    m_info = label(1134);
    (new QVBoxLayout(info))->addWidget(m_info);
    side->addWidget(info);
    auto* system = new QGroupBox(Q(Disp("IDC_WP_DISP_SYSINFO")), this);
    m_remark = label(1137);
    m_remark->setWordWrap(true);
    (new QVBoxLayout(system))->addWidget(m_remark);
    side->addWidget(system);

    auto* analysis = new QGroupBox(Q(Disp("IDC_WP_DISP_WPANS")), this);
    auto* analysisLayout = new QVBoxLayout(analysis);
    // The cut fields and their labels sit in a widget of their own: adding them to its layout
    // makes them its children, so OnInitDialog hides or shows them with one call.
    m_grid = new QWidget(analysis);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    auto edit = [this](int id) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setMaximumWidth(90);
        return e;
    };
    m_overArea = edit(1136);
    m_underArea = edit(1002);
    m_overVolume = edit(1001);
    m_underVolume = edit(1003);
    grid->addWidget(label(1296, Disp("IDC_WP_DISP_OVERCUT")), 0, 1, 1, 2);
    grid->addWidget(label(1297, Disp("IDC_WP_DISP_LOWCUT")), 0, 3, 1, 2);
    grid->addWidget(label(1298, Disp("IDC_WP_DISP_AREA")), 1, 0);
    grid->addWidget(label(1299, Disp("IDC_WP_DISP_CUBE")), 2, 0);
    grid->addWidget(m_overArea, 1, 1);
    grid->addWidget(label(1311, "%"), 1, 2);
    grid->addWidget(m_underArea, 1, 3);
    grid->addWidget(label(1312, "%"), 1, 4);
    grid->addWidget(m_overVolume, 2, 1);
    grid->addWidget(label(1313, "%"), 2, 2);
    grid->addWidget(m_underVolume, 2, 3);
    grid->addWidget(label(1314, "%"), 2, 4);
    analysisLayout->addWidget(m_grid);
    m_report = new QPlainTextEdit(analysis);
    m_report->setObjectName("1000");
    analysisLayout->addWidget(m_report);
    side->addWidget(analysis, 1);

    auto* description = new QGroupBox(Q(Disp("IDC_WP_DISP_DES")), this);
    m_desc = label(1142);
    m_desc->setWordWrap(true);
    (new QVBoxLayout(description))->addWidget(m_desc);
    side->addWidget(description);

    m_caption = label(1140, Disp("IDC_WPDISP_TXT"));
    side->addWidget(m_caption);
    auto* scores = new QHBoxLayout;
    m_count = edit(1135);
    m_score = edit(3005);
    scores->addWidget(m_count);
    scores->addWidget(new QLabel("-", this));
    scores->addWidget(m_score);
    scores->addStretch();
    side->addLayout(scores);
    m_graded = new QCheckBox(Q(Disp("IDC_WPDISP_PREVIEW")), this);
    m_graded->setObjectName("1141");
    side->addWidget(m_graded);
    // 1138 has no action here and stays hidden.
    auto* autoscale = new QPushButton(Q(Disp("IDC_WPDISP_AUTOSCALE")), this);
    autoscale->setObjectName("1138");
    autoscale->hide();
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(Q(ServerText("GENERALMSG", "IDOK")), this);
    auto* cancel = new QPushButton(Q(ServerText("GENERALMSG", "IDCANCEL")), this);
    ok->setDefault(true);
    // Connected to the override, so OK, and Enter through the default button, passes the range
    // check before the dialog closes. Cancel skips the check.
    connect(ok, &QPushButton::clicked, this, &CWPDispDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    outer->addLayout(side);
}

void CWPDispDlg::OnInitDialog() {
    if (!m_built) Build();
    // SetMode has to come before this point, since the choice between grid and report is made here
    // and not when the mode is set.
    m_grid->setVisible(!m_bReportMode);
    m_report->setVisible(m_bReportMode != 0);
    if (m_pWorkpiece) {
        const CWPBaseInfor& wp = *m_pWorkpiece;
        m_info->setText(Q(InfoText(wp)));
        m_remark->setText(Q(wp.m_sRemark));
        m_desc->setText(Q(wp.m_sDesc));
        m_report->setPlainText(Q(wp.m_strRemark));
        m_view->LoadWorkpiece(&wp);
        m_dCount1 = wp.m_nCount1;
        m_dScore = wp.m_dScore;
        // From fraction to percentage: 0.125 in the record becomes 12.5 in the field. The opener
        // must divide by 100 again.
        m_dOverArea = wp.m_dOverCutArea * 100;
        m_dOverVolume = wp.m_dOverCutVolume * 100;
        m_dUnderArea = wp.m_dUnderCutArea * 100;
        m_dUnderVolume = wp.m_dUnderCutVolume * 100;
        m_bGraded = wp.m_bGraded;
        // The full score is shown as the stored float it was written from.
        m_sScoreCaption = kt::FormatText(Disp("m_fullscale"), {double(float(wp.m_dFullScore)), double(wp.m_nCount2)});
        m_caption->setText(Q(m_sScoreCaption));
    }
    // Runs without a workpiece too; the fields then show whatever the public members hold.
    ValuesToControls();
}

int CWPDispDlg::exec() {
    // Done on each exec(), so a dialog opened again starts from the workpiece and drops numbers
    // left from an earlier, cancelled round.
    OnInitDialog();
    return QDialog::exec();
}

// Searches the whole child tree, nested group boxes included. Null before Build has run and for an
// id that no widget carries as its name.
QWidget* CWPDispDlg::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CWPDispDlg::ValuesToControls() {
    m_count->setText(Number(m_dCount1));
    m_score->setText(Number(m_dScore));
    m_overArea->setText(Number(m_dOverArea));
    m_overVolume->setText(Number(m_dOverVolume));
    m_underArea->setText(Number(m_dUnderArea));
    m_underVolume->setText(Number(m_dUnderVolume));
    m_graded->setChecked(m_bGraded != 0);
}

// Fields that pass are stored as the loop goes, so after a refusal some members may already hold
// new numbers. They count only once the dialog is accepted.
bool CWPDispDlg::ControlsToValues() {
    struct Field {
        QLineEdit* edit;
        double* value;
        double high;
    };
    const Field fields[] = {{m_count, &m_dCount1, 200},         {m_score, &m_dScore, 200},
                            {m_overArea, &m_dOverArea, 100},    {m_overVolume, &m_dOverVolume, 100},
                            {m_underArea, &m_dUnderArea, 100},  {m_underVolume, &m_dUnderVolume, 100}};
    for (const Field& f : fields) {
        // A value the file holds is kept as it stands, even beyond the range a typed one must keep
        // (material left can be several times the standard's volume): OK must not be refused
        // over a field the teacher did not touch, least of all a hidden one.
        if (f.edit->text() == Number(*f.value)) continue;
        bool ok = false;
        const double v = f.edit->text().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < 0 || v > f.high) {
            kt::MessageBox(kt::FormatText(Disp("MSG_RANGE"), {0.0, f.high}));
            f.edit->setFocus();
            f.edit->selectAll();
            return false;
        }
        *f.value = v;
    }
    m_bGraded = m_graded->isChecked() ? 1 : 0;
    return true;
}

void CWPDispDlg::accept() {
    // Guards a call that comes before OnInitDialog, when the field pointers would still be null.
    if (!m_built) Build();
    if (ControlsToValues()) QDialog::accept();
}
