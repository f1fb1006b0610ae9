/*
 * Builds and runs the window that places the workpiece by typed values or by arrow steps. One
 * table, kSteps, drives both the layout of the arrows and the handling of their clicks. The
 * members m_x, m_y and m_angle stand between the edit fields and the document: ReadEdits fills
 * them from the text, and ShowValues writes them back. Since steps and Place change the document
 * at once, reject has to put the opening values back.
 */
#include "app/documents/gui/MillingWorkpieceOffsetSettingDlg.h"

#include "common/GlobalIni.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

QString Text(const char* section, const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark(section, key)); }

// One pair of arrows: the row says which value it changes and also indexes m_edit, and the step is
// its size without a sign.
struct StepControl {
    int id;
    int row;  // 0 X, 1 Y, 2 angle
    double step;
};
// Within a row the table order is the column order from left to right. The labels print the step
// as an int, so steps have to be whole numbers.
constexpr StepControl kSteps[] = {
    {CMillingWorkpieceOffsetSettingDlg::IDC_X100, 0, 100}, {CMillingWorkpieceOffsetSettingDlg::IDC_X10, 0, 10},
    {CMillingWorkpieceOffsetSettingDlg::IDC_X1, 0, 1},     {CMillingWorkpieceOffsetSettingDlg::IDC_Y100, 1, 100},
    {CMillingWorkpieceOffsetSettingDlg::IDC_Y10, 1, 10},   {CMillingWorkpieceOffsetSettingDlg::IDC_Y1, 1, 1},
    {CMillingWorkpieceOffsetSettingDlg::IDC_R90, 2, 90},   {CMillingWorkpieceOffsetSettingDlg::IDC_R10, 2, 10},
    {CMillingWorkpieceOffsetSettingDlg::IDC_R1, 2, 1},
};

// Three decimals are shown, and Place reads the text back. A value of 12.3456 appears as "12.346"
// and is placed as 12.346, even when the user never touched the field.
QString Number(double v) { return QString::number(v, 'f', 3); }

}  // namespace

CMillingWorkpieceOffsetSettingDlg::CMillingWorkpieceOffsetSettingDlg(CMachiningDocument& document, double x,
                                                                     double y, double angle, QWidget* parent)
    : QDialog(parent), m_document(document), m_x(x), m_y(y), m_angle(angle), m_initialX(x), m_initialY(y),
      m_initialAngle(angle) {
    // x, y and angle have to be the blank's placement at opening, because the m_initial copies are
    // what Cancel restores.
    setObjectName("workpieceOffsetDialog");
    setModal(true);
    auto* grid = new QGridLayout(this);
    static const char* const names[3] = {"editX", "editY", "editAngle"};
    for (int row = 0; row < 3; ++row) {
        m_caption[row] = new QLabel(this);
        // Each row has two captions, one on either side of the edit field, and OnInitDialog gives
        // both the same text.
        m_caption[row + 3] = new QLabel(this);
        grid->addWidget(m_caption[row], row, 0);
        m_edit[row] = new QLineEdit(this);
        m_edit[row]->setObjectName(names[row]);
        // The validator lets unfinished input such as an empty field stand while typing, so
        // ReadEdits checks the text again.
        m_edit[row]->setValidator(new QDoubleValidator(m_edit[row]));
        grid->addWidget(m_edit[row], row, 1);
        grid->addWidget(m_caption[row + 3], row, 2);
        int column = 3;
        for (const StepControl& s : kSteps) {
            if (s.row != row) continue;
            auto* box = new QHBoxLayout;
            const QString amount = QString::number(int(s.step));
            box->addWidget(new QLabel("-" + amount, this));
            // The up-down control: its left arrow a positive delta (the minus direction).
            for (int side = 0; side < 2; ++side) {
                auto* arrow = new QToolButton(this);
                arrow->setArrowType(side == 0 ? Qt::LeftArrow : Qt::RightArrow);
                arrow->setObjectName(QString("updown%1%2").arg(s.id).arg(side == 0 ? "minus" : "plus"));
                // The click handler runs long after this loop, so it captures copies of the id and
                // the side. The left arrow of IDC_X10 sends delta 1, which OnDeltaPos turns into a
                // move of -10.
                const int id = s.id;
                connect(arrow, &QToolButton::clicked, this, [this, id, side] { OnDeltaPos(id, side == 0 ? 1 : -1); });
                box->addWidget(arrow);
            }
            box->addWidget(new QLabel("+" + amount, this));
            grid->addLayout(box, row, column++);
        }
    }
    m_place = new QPushButton(this);
    m_place->setObjectName("place");
    m_ok = new QPushButton(this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName("cancel");
    connect(m_place, &QPushButton::clicked, this, [this] { OnPlace(); });
    connect(m_ok, &QPushButton::clicked, this, &CMillingWorkpieceOffsetSettingDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CMillingWorkpieceOffsetSettingDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_place);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 3, 0, 1, 6);
    // This comes last because it writes texts into the widgets created above.
    OnInitDialog();
}

void CMillingWorkpieceOffsetSettingDlg::OnInitDialog() {
    setWindowTitle(Text("WORKPIECEOFFSETDLG", "TITLE"));
    static const char* const keys[3] = {"IDC_WORKPIECE_X_T", "IDC_WORKPIECE_Y_T", "IDC_WORKPIECE_R_T"};
    for (int row = 0; row < 3; ++row) {
        m_caption[row]->setText(Text("WORKPIECEOFFSETDLG", keys[row]));
        m_caption[row + 3]->setText(Text("WORKPIECEOFFSETDLG", keys[row]));
    }
    m_place->setText(Text("WORKPIECEOFFSETDLG", "ID_WORKPIECE_OFFSET_SETTING"));
    m_ok->setText(Text("APPMSG", "IDOK"));
    m_cancel->setText(Text("APPMSG", "IDCANCEL"));
    ShowValues();
}

void CMillingWorkpieceOffsetSettingDlg::ShowValues() {
    m_edit[0]->setText(Number(m_x));
    m_edit[1]->setText(Number(m_y));
    m_edit[2]->setText(Number(m_angle));
}

bool CMillingWorkpieceOffsetSettingDlg::ReadEdits() {
    // The values are gathered in locals, so the members change only when all three fields hold
    // numbers.
    double values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The C locale is tried first, so "12.5" is read the same way everywhere. The field's own
        // locale comes second and accepts "12,5" where the comma is the decimal sign.
        values[i] = QLocale::c().toDouble(m_edit[i]->text().trimmed(), &ok);
        if (!ok) values[i] = m_edit[i]->locale().toDouble(m_edit[i]->text().trimmed(), &ok);
        // Qt reads "inf" and "nan" as numbers; a blank placed there has no place to draw.
        if (!ok || !std::isfinite(values[i])) {
            kt::MessageBox(g_LangMain.GetValueNoMark("APPMSG", "NOTNUMBER"), kt::ToCp936(windowTitle()),
                           kt::MB_OK | kt::MB_ICONWARNING);
            m_edit[i]->setFocus();
            return false;
        }
    }
    m_x = values[0], m_y = values[1], m_angle = values[2];
    return true;
}

bool CMillingWorkpieceOffsetSettingDlg::OnPlace() {
    if (!ReadEdits()) return false;
    // The steps are not undone when a later one is refused: after a refused X the new angle is
    // already in the document. Cancel still leads back to the opening values.
    m_document.SetWorkpieceRotation(m_angle);
    if (!m_document.SetWorkpieceX(m_x)) return false;
    return m_document.SetWorkpieceY(m_y) != 0;
}

void CMillingWorkpieceOffsetSettingDlg::accept() {
    // When a field holds no number or the document refuses a position, the window stays open for
    // correction.
    if (OnPlace()) QDialog::accept();
}

void CMillingWorkpieceOffsetSettingDlg::reject() {
    // The document may have been changed by any number of steps and Places since opening. The
    // values go back in the order OnPlace uses: angle, X, Y.
    m_document.SetWorkpieceRotation(m_initialAngle);
    m_document.SetWorkpieceX(m_initialX);
    m_document.SetWorkpieceY(m_initialY);
    QDialog::reject();
}

void CMillingWorkpieceOffsetSettingDlg::OnDeltaPos(int control, int delta) {
    for (const StepControl& s : kSteps) {
        if (s.id != control) continue;
        if (s.row == 2) {
            m_document.RotateWorkpiece(delta < 0 ? s.step : -s.step);
            // The angle is read back from the document after the turn, whereas X and Y are added
            // up here.
            m_angle = m_document.m_dPlaceAngle;
        } else {
            const double step = delta <= 0 ? s.step : -s.step;
            const int taken = s.row == 0 ? m_document.MoveWorkpieceX(step) : m_document.MoveWorkpieceY(step);
            // A move the document refuses returns 0 and leaves the shown value as it was. With m_x
            // at 40, the left arrow of IDC_X100 shows -60 if the move is taken and 40 if not.
            if (taken) (s.row == 0 ? m_x : m_y) += step;
        }
        // All three fields are rewritten, so text typed but not yet placed is replaced by the
        // current values.
        ShowValues();
        return;
    }
}
