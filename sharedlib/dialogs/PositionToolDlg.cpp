/*
 * Draws the schematic workpiece pictures and runs the two modal dialogs in which the user picks a
 * tool point on them. GetPositionToolGeometry turns the radio buttons' dialog coordinates into
 * picture pixels, and Block and Bar draw around those points, so that each red target lies under
 * its button. Each dialog presets its choice from m_nPosition when it opens and writes the choice
 * back in accept. The two exported functions at the end set the preset, run a dialog and copy the
 * code out only after OK.
 */
#include "sharedlib/dialogs/PositionToolDlg.h"

#include "sharedlib/dialogs/ModuleState.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

constexpr char kSection[] = "POSITIONTOOL";

void Target(QPainter& p, QPointF at) {
    p.setPen(QPen(Qt::red, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 5, 5);
    p.drawLine(at + QPointF(-8, 0), at + QPointF(8, 0));
    p.drawLine(at + QPointF(0, -8), at + QPointF(0, 8));
}

void Axes(QPainter& p) {
    const QPointF o(22, 190);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(o, o + QPointF(28, 0));
    p.drawLine(o, o + QPointF(0, -28));
    p.drawLine(o, o + QPointF(16, -12));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    p.drawText(o + QPointF(30, 4), QStringLiteral("X"));
    p.drawText(o + QPointF(18, -14), QStringLiteral("Y"));
    p.drawText(o + QPointF(-3, -31), QStringLiteral("Z"));
}

// Dialog units of a radio button's position to the picture's pixels (the picture fills the
// 154 x 128 dialog of 231 x 208 pixels).
QPointF FromDialogUnits(double x, double y) { return {(x + 5.5) * 231.0 / 154.0, (y + 5.0) * 208.0 / 128.0}; }

// Where two lines meet, each given by a point and a direction.
QPointF Meet(QPointF p, QPointF u, QPointF q, QPointF v) {
    // Setting p + t*u = q + s*v and crossing both sides with v removes s and leaves t. Parallel
    // directions make det zero, so u and v must differ in direction; the edges of the top face
    // give about -8899.
    const double det = u.x() * v.y() - u.y() * v.x();
    const double t = ((q.x() - p.x()) * v.y() - (q.y() - p.y()) * v.x()) / det;
    return p + t * u;
}

}  // namespace

lumo::PositionToolGeometry lumo::GetPositionToolGeometry() {
    PositionToolGeometry g;
    // The targets sit where the radio buttons are; the top face is drawn so that each edge runs
    // through its target (front, right, back, left) and the centre target lies inside it.
    const double positions[5][2] = {{77, 23}, {73, 39}, {139, 22}, {79, 8}, {22, 18}};
    QPointF* t = g.millingTargets;
    // The centre of an 11 x 10 button lies (5.5, 5) from its corner and becomes the target: code 1
    // at (73, 39) gives x = 78.5 * 1.5 = 117.75 and y = 44 * 1.625 = 71.5. The
    // CMillingPositionTool constructor repeats these positions, so a button moved there must move
    // here too.
    for (int i = 0; i < 5; ++i) t[i] = FromDialogUnits(positions[i][0], positions[i][1]);
    const QPointF across = (t[2] - t[4]), deep = (t[3] - t[1]);  // left to right, front to back
    // The front and back edges run parallel to the line between the left and right targets, the
    // side edges parallel to the line between the front and back ones, so the face is a
    // parallelogram. Its front left corner comes out near (35.7, 68.5).
    g.topFace[0] = Meet(t[1], across, t[4], deep);
    g.topFace[1] = Meet(t[1], across, t[2], deep);
    g.topFace[2] = Meet(t[3], across, t[2], deep);
    g.topFace[3] = Meet(t[3], across, t[4], deep);
    // The end face is centred on its centre target, and its rim runs through the rim target.
    g.turningTargets[0] = FromDialogUnits(139, 59);
    g.turningTargets[1] = FromDialogUnits(135, 84);
    g.endFaceCentre = g.turningTargets[0];
    g.endFaceRx = 12;
    // dx is the rim target's horizontal offset as a fraction of the radius: (210.75 - 216.75) / 12
    // = -0.5. The ellipse equation then gives ry = 40.625 / sqrt(0.75), about 46.9. The offset
    // must stay smaller than endFaceRx, or there is no root to divide by.
    const double dx = (g.turningTargets[1].x() - g.endFaceCentre.x()) / g.endFaceRx;
    g.endFaceRy = std::abs(g.turningTargets[1].y() - g.endFaceCentre.y()) / std::sqrt(1 - dx * dx);
    return g;
}

namespace {

QPixmap Block() {
    QPixmap pixmap(231, 208);
    pixmap.fill(QColor(236, 236, 236));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const lumo::PositionToolGeometry g = lumo::GetPositionToolGeometry();
    const QPointF fl = g.topFace[0], fr = g.topFace[1], br = g.topFace[2], bl = g.topFace[3];
    const QPointF drop(0, 90);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(150, 160, 180));
    p.drawPolygon(QPolygonF({fl, fr, fr + drop, fl + drop}));
    p.setBrush(QColor(120, 130, 150));
    p.drawPolygon(QPolygonF({fr, br, br + drop, fr + drop}));
    p.setBrush(QColor(190, 200, 215));
    p.drawPolygon(QPolygonF({fl, fr, br, bl}));
    Axes(p);
    for (const QPointF& at : g.millingTargets) Target(p, at);
    return pixmap;
}

QPixmap Cylinder(bool standing) {
    QPixmap pixmap(231, 208);
    pixmap.fill(QColor(236, 236, 236));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    if (standing) {
        QLinearGradient shade(60, 0, 170, 0);
        shade.setColorAt(0, QColor(120, 130, 150));
        shade.setColorAt(0.4, QColor(200, 210, 225));
        shade.setColorAt(1, QColor(110, 120, 140));
        p.setBrush(shade);
        p.drawRect(QRectF(60, 50, 110, 110));
        p.drawEllipse(QRectF(60, 145, 110, 30));
        p.setBrush(QColor(190, 200, 215));
        // The lid is centred on the body's top edge at y = 50 and is painted after the body to
        // hide that edge; its centre is the single target.
        p.drawEllipse(QRectF(60, 35, 110, 30));
        Target(p, QPointF(115, 50));
    } else {
        QLinearGradient shade(0, 60, 0, 150);
        shade.setColorAt(0, QColor(120, 130, 150));
        shade.setColorAt(0.4, QColor(200, 210, 225));
        shade.setColorAt(1, QColor(110, 120, 140));
        p.setBrush(shade);
        p.drawRect(QRectF(40, 60, 130, 90));
        p.setBrush(QColor(170, 180, 200));
        // The end face is centred on the body's right edge at x = 170 and covers that edge. The
        // target sits 2 pixels below the top of the face, not at its centre.
        p.drawEllipse(QRectF(150, 60, 40, 90));
        Target(p, QPointF(170, 62));
    }
    Axes(p);
    return pixmap;
}

QPixmap Bar() {
    QPixmap pixmap(231, 208);
    pixmap.fill(QColor(236, 236, 236));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    const lumo::PositionToolGeometry g = lumo::GetPositionToolGeometry();
    const QPointF centre = g.endFaceCentre;
    const double rx = g.endFaceRx, ry = g.endFaceRy;
    QLinearGradient shade(0, centre.y() - ry, 0, centre.y() + ry);
    shade.setColorAt(0, QColor(120, 130, 150));
    shade.setColorAt(0.4, QColor(205, 212, 225));
    shade.setColorAt(1, QColor(110, 120, 140));
    p.setBrush(shade);
    p.drawRect(QRectF(20, centre.y() - ry, centre.x() - 20, 2 * ry));
    p.setBrush(QColor(180, 190, 205));
    p.drawEllipse(centre, rx, ry);
    for (const QPointF& at : g.turningTargets) Target(p, at);
    return pixmap;
}

QPushButton* Buttons(CLumoDialog& dialog, int okX, int cancelX, int y) {
    auto* ok = dialog.AddControl<QPushButton>(1, okX, y, 50, 14);
    ok->setText(QString::fromUtf8("确定"));
    dialog.AddControl<QPushButton>(2, cancelX, y, 50, 14)->setText(QString::fromUtf8("取消"));
    return ok;
}

// Radio buttons over the picture show no background of their own.
void Transparent(QRadioButton* button) {
    button->setAttribute(Qt::WA_TranslucentBackground);
    button->setStyleSheet(QStringLiteral("QRadioButton { background: transparent; }"));
}

}  // namespace

QPixmap lumo::PositionToolPicture(int bitmap) {
    switch (bitmap) {
    case 247: return Bar();
    case 250: return Block();
    case 252: return Cylinder(true);
    case 253: return Cylinder(false);
    default: return {};
    }
}

CMillingPositionTool::CMillingPositionTool() : CLumoDialog(kSection, IDD) {
    SetTemplate(154, 128);
    setWindowTitle(QString::fromUtf8("快速定位"));
    // The picture goes in before the radio buttons because Qt stacks later siblings above earlier
    // ones. Scaled contents stretch the 231 x 208 pixmap over the whole label, so the targets stay
    // under the buttons at whatever pixel size the dialog units give.
    m_picture = AddControl<QLabel>(-1, 0, 0, 154, 128);
    m_picture->setScaledContents(true);
    m_picture->setPixmap(lumo::PositionToolPicture(250));
    auto* group = new QButtonGroup(this);
    // Template order: 1104, 1105, 1106, 1103, 1102 (codes 2, 3, 4, 0, 1).
    const struct { int id, code, x, y; } kButtons[] = {
        {1104, 2, 139, 22}, {1105, 3, 79, 8}, {1106, 4, 22, 18}, {1103, 0, 77, 23}, {1102, 1, 73, 39}};
    // m_buttons is indexed by position code, not by template order, so 1104 goes to slot 2.
    // Button, OnInitDialog and accept rely on that index.
    for (const auto& b : kButtons) {
        auto* button = AddControl<QRadioButton>(b.id, b.x, b.y, 11, 10);
        Transparent(button);
        group->addButton(button);
        m_buttons[b.code] = button;
    }
    Buttons(*this, 44, 97, 112);
}

bool CMillingPositionTool::OnInitDialog() {
    Relayout();
    // Mode 0 shows the block with its five choices, and a preset outside 0 to 4 checks none of
    // them. Other modes hide the buttons and show a cylinder, standing for 1 and lying for the
    // rest.
    if (m_nMode == 0) {
        m_picture->setPixmap(lumo::PositionToolPicture(250));
        if (m_nPosition >= 0 && m_nPosition < 5) m_buttons[m_nPosition]->setChecked(true);
    } else {
        for (QRadioButton* button : m_buttons) button->hide();
        m_picture->setPixmap(lumo::PositionToolPicture(m_nMode == 1 ? 252 : 253));
    }
    return CLumoDialog::OnInitDialog();
}

void CMillingPositionTool::accept() {
    // With no button checked, as for the round workpieces, m_nPosition keeps the value it had when
    // the dialog opened.
    for (int code : {0, 1, 2, 3, 4})
        if (m_buttons[code]->isChecked()) m_nPosition = code;
    CLumoDialog::accept();
}

CTurningPositionTool::CTurningPositionTool() : CLumoDialog(kSection, IDD) {
    SetTemplate(154, 128);
    setWindowTitle(QString::fromUtf8("快速定位"));
    auto* picture = AddControl<QLabel>(-1, 0, 0, 154, 128);
    picture->setScaledContents(true);
    picture->setPixmap(lumo::PositionToolPicture(247));
    auto* group = new QButtonGroup(this);
    m_buttons[0] = AddControl<QRadioButton>(1255, 139, 59, 12, 8);
    m_buttons[1] = AddControl<QRadioButton>(1256, 135, 84, 11, 10);
    for (QRadioButton* button : m_buttons) {
        Transparent(button);
        group->addButton(button);
    }
    Buttons(*this, 40, 98, 111);
}

bool CTurningPositionTool::OnInitDialog() {
    if (m_nPosition == 0 || m_nPosition == 1) m_buttons[m_nPosition]->setChecked(true);
    Relayout();
    return CLumoDialog::OnInitDialog();
}

void CTurningPositionTool::accept() {
    // Unlike in the milling dialog, having no button checked gives -1 here instead of keeping the
    // preset.
    m_nPosition = m_buttons[0]->isChecked() ? 0 : m_buttons[1]->isChecked() ? 1 : -1;
    CLumoDialog::accept();
}

// Cancelling leaves the caller's position untouched. For a nonzero mode OK hands back the preset
// 1, because the hidden buttons are never checked.
int PositionToolForMilling(int mode, int* position) {
    if (!position) return -1;
    CModuleState state;
    CMillingPositionTool dialog;
    dialog.m_nPosition = 1;
    dialog.m_nMode = mode;
    if (!lumo::RunModal(dialog)) return -1;
    *position = dialog.m_nPosition;
    return 1;
}

int PositionTool(int* position) {
    if (!position) return -1;
    // The module state is declared ahead of the dialog, so it is constructed first and destroyed
    // last.
    CModuleState state;
    CTurningPositionTool dialog;
    dialog.m_nPosition = 1;
    if (!lumo::RunModal(dialog)) return -1;
    *position = dialog.m_nPosition;
    return 1;
}
