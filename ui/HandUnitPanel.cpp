#include "ui/HandUnitPanel.h"

#include "platform/gui/Resources.h"
#include "ui/DialogTemplate.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

struct Band {
    double centre;
    int index;  // axis value, or step picture
};
constexpr Band kAxisBands[] = {{150, -1}, {120, 0}, {90, 1}, {60, 2}, {30, 4}};
constexpr Band kStepBands[] = {{120, 0}, {90, 1}, {60, 2}};
constexpr double kSteps[] = {0.001, 0.01, 0.1};

// The axis picture of an axis value: none, X, Y, Z, fourth.
size_t AxisPicture(int axis) { return axis < 0 ? 0 : axis == 4 ? 4 : size_t(axis + 1); }

double AngleDegrees(double dy, double dx) { return std::atan2(dy, dx) * 180.0 / M_PI; }

QImage DrawFoldCursor() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawEllipse(8, 8, 16, 16);
    p.drawLine(16, 4, 16, 28);
    p.drawLine(4, 16, 28, 16);
    return img;
}

}  // namespace

void CHandUnitPanel::RegisterTemplate() {
    DialogTemplate t;
    t.style = DialogTemplate::DS_SETFONT;
    t.cx = 84;
    t.cy = 158;
    t.pointSize = 8;
    t.faceName = "MS Sans Serif";
    t.items = {
        {0, 0, 84, 158, IDC_BODY, "STATIC", "", 0},
        {44, 15, 37, 39, IDC_STEP, "STATIC", "", 0},
        {4, 15, 37, 39, IDC_AXIS, "STATIC", "", 0},
        {3, 59, 78, 96, IDC_WHEEL, "LumoHandWheel", "", 0},
        {1, 1, 18, 11, IDC_FOLD, "BUTTON", ">>", 0},
    };
    RegisterDialogTemplate(kTemplate, std::move(t));
}

CHandUnitPanel::CHandUnitPanel(QWidget*)
    : MessageWindow(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    m_fontChanger.Clear();
    if (!GetHandUnitServices().GetHandUnitBitmaps(m_pictures)) m_pictures = HandUnitServices::DrawnBitmaps();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kt::ToQColor(kControlColor));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
}

CHandUnitPanel::~CHandUnitPanel() { m_fontChanger.Restore(); }

bool CHandUnitPanel::Create() {
    if (m_body) return true;
    if (!FindDialogTemplate(kTemplate)) RegisterTemplate();
    const DialogTemplate* t = FindDialogTemplate(kTemplate);
    if (!t) return false;
    // The controls in template order, so that the font changer finds them in turn.
    m_body = new QLabel(this);
    m_stepSwitch = new QLabel(this);
    m_axisSwitch = new QLabel(this);
    m_wheel = GetHandUnitServices().CreateHandWheel(this);
    if (!m_wheel) m_wheel = HandUnitServices().CreateHandWheel(this);
    m_fold = new QPushButton(QStringLiteral(">>"), this);
    SetControlId(m_body, IDC_BODY);
    SetControlId(m_stepSwitch, IDC_STEP);
    SetControlId(m_axisSwitch, IDC_AXIS);
    SetControlId(m_wheel, IDC_WHEEL);
    SetControlId(m_fold, IDC_FOLD);
    // The statics let the mouse through to the panel, which tests the switches itself.
    for (QLabel* l : {m_body, m_stepSwitch, m_axisSwitch}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fold->setFocusPolicy(Qt::NoFocus);
    connect(m_fold, &QPushButton::clicked, this, &CHandUnitPanel::OnFold);
    m_wheel->installEventFilter(this);
    m_wheel->setMouseTracking(true);
    return OnInitDialog();
}

bool CHandUnitPanel::OnInitDialog() {
    m_fontChanger.Apply(this, kTemplate, 96.0);
    if (!kt::ResourceRegistry::Instance().Has(kt::ResourceKind::Cursor, kCursorResource))
        kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Cursor, kCursorResource, &DrawFoldCursor);
    m_cursor = kt::LoadCursorResource(kCursorResource);
    m_pen = QPen(Qt::white, 1, Qt::SolidLine);
    m_wheel->SetKnobBitmap(m_pictures.wheel);
    m_wheel->SetGeometry(68, 89, 60);
    ShowPicture(m_body, m_pictures.body);
    ShowPicture(m_stepSwitch, m_pictures.step[0]);
    ShowPicture(m_axisSwitch, m_pictures.axis[0]);
    m_axisSwitch->show();
    m_stepSwitch->show();
    return true;
}

void CHandUnitPanel::ShowPicture(QLabel* label, const QPixmap& picture) {
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CHandUnitPanel::SetPlace(int x, int y, int a, int b) {
    m_place = QPoint(x, y);
    m_placeA = a;
    m_placeB = b;
    m_folded = false;
    m_restorePlace = true;
}

bool CHandUnitPanel::SelectAxisAt(double a) {
    for (const Band& band : kAxisBands) {
        if (std::abs(a - band.centre) < 30) {
            m_axis = band.index;
            ShowPicture(m_axisSwitch, m_pictures.axis[AxisPicture(band.index)]);
            emit selectionChanged(m_axis, m_step);
            return true;
        }
    }
    return false;
}

bool CHandUnitPanel::SelectStepAt(double a) {
    for (const Band& band : kStepBands) {
        if (std::abs(a - band.centre) < 30) {
            m_step = kSteps[band.index];
            ShowPicture(m_stepSwitch, m_pictures.step[size_t(band.index)]);
            emit selectionChanged(m_axis, m_step);
            return true;
        }
    }
    return false;
}

void CHandUnitPanel::PlaceAndShow(QPoint topLeft, QSize size) {
    setGeometry(QRect(topLeft, size));
    raise();
    show();
}

void CHandUnitPanel::OnFold() {
    m_folded = !m_folded;
    if (m_restorePlace) {
        PlaceAndShow(m_place, kFoldedSize);
        m_fold->setText(QStringLiteral("<<"));
        m_restorePlace = false;
    } else if (m_folded) {
        std::optional<QRect> frame = m_firstFold ? GetHandUnitServices().ViewFrameRect() : std::nullopt;
        if (frame) {
            PlaceAndShow(QPoint(frame->left() + 2, frame->top()), kFoldedSize);
            m_firstFold = false;
        } else {
            // Without the machining window the panel folds where it is; the first fold that finds
            // the window still moves there.
            PlaceAndShow(pos(), kFoldedSize);
        }
        m_fold->setText(QStringLiteral("<<"));
    } else {
        PlaceAndShow(pos(), kUnfoldedSize);
        m_fold->setText(QStringLiteral(">>"));
    }
}

void CHandUnitPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    m_lastPoint = event->globalPosition().toPoint();
    if (event->position().y() < kDragStripHeight) m_dragging = true;
    else m_pressedInBody = true;
}

void CHandUnitPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return QDialog::mouseMoveEvent(event);
    const QPoint now = event->globalPosition().toPoint();
    move(pos() + (now - m_lastPoint));
    m_lastPoint = now;
}

void CHandUnitPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(event);
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    const QPoint pt = event->position().toPoint();
    auto centreOf = [](const QRect& r) { return QPoint((r.left() + r.left() + r.width()) / 2, (r.top() + r.top() + r.height()) / 2); };
    if (m_axisSwitch && m_axisSwitch->geometry().contains(pt)) {
        const QPoint c = centreOf(m_axisSwitch->geometry());
        SelectAxisAt(AngleDegrees(c.y() - pt.y() + 7, pt.x() - c.x() - 2));
    } else if (m_stepSwitch && m_stepSwitch->geometry().contains(pt)) {
        const QPoint c = centreOf(m_stepSwitch->geometry());
        SelectStepAt(AngleDegrees(c.y() - pt.y() + 7, pt.x() - c.x() + 7));
    } else {
        m_pressedInBody = false;
    }
}

bool CHandUnitPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_wheel && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        if (std::optional<QCursor> c = GetHandUnitServices().ViewCursor()) m_wheel->setCursor(*c);
        else m_wheel->unsetCursor();
    }
    return QDialog::eventFilter(watched, event);
}
