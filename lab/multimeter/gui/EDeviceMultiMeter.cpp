// The multimeter panel: controls, switch, leads, probes and drawing.
#include "lab/multimeter/gui/EDeviceMultiMeter.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/multimeter/MeterRanges.h"
#include "lab/multimeter/gui/EDeviceMultimeterDigitsLCD.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/DialogUnits.h"
#include "ui/CustomButtonST.h"

#include <QBitmap>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Runs the multimeter's panel: one shared window whose mouse presses turn the range switch, move
// the two leads between four sockets and take the probes out of their holders. DrawPanel paints
// leads and probes and also stores their rectangles, which the mouse methods then use for hit
// tests, so a change of place counts only after a repaint. The function group, display mode and AC
// flag sit in m_state[0], [1] and [2] and are passed to the display; two handlers tell the rest of
// the program about probes and ranges. g_meter is the shared panel, null while there is none.
CEDeviceMultiMeter* g_meter = nullptr;

// The handlers live outside the panel, so they can be set before it is opened and outlast its
// deletion. An empty one is tested for before each call.
std::function<void(int)>& ProbeModeHandler() {
    static std::function<void(int)> handler;
    return handler;
}

std::function<void()>& RangeHandler() {
    static std::function<void()> handler;
    return handler;
}

// A picture drawn with magenta as its transparent colour; null when the file is missing.
QPixmap KeyedPicture(const std::string& path) {
    const QImage image(QString::fromStdString(kt::ResolvePath(path)));
    if (image.isNull()) return {};
    QPixmap picture = QPixmap::fromImage(image);
    // Whole 32-bit pixels are compared: RGB32 has 0xff in the top byte, so the key colour gets it
    // too, or no pixel would match. Only the exact colour is keyed out.
    picture.setMask(QBitmap::fromImage(
        image.convertToFormat(QImage::Format_RGB32).createMaskFromColor(CEDeviceMultiMeter::kKeyColour | 0xff000000u, Qt::MaskInColor)));
    return picture;
}

bool InDisc(QPoint p, const CEDeviceMultiMeter::Socket& s) {
    const int dx = p.x() - s.x, dy = p.y() - s.y;
    // Compares squares, which avoids a root; a point exactly on the rim counts as inside.
    return dx * dx + dy * dy <= CEDeviceMultiMeter::kSocketRadius * CEDeviceMultiMeter::kSocketRadius;
}

std::string LangText(const char* key, const char* fallback) {
    const std::string text = g_LangMain.GetValueNoMark("CEDeviceMultiMeter", key);
    return text.empty() ? fallback : text;
}

}  // namespace

CEDeviceMultiMeter* CEDeviceMultiMeter::Instance() { return g_meter; }

CEDeviceMultiMeter* CEDeviceMultiMeter::OpenAt(int x, int y, QWidget* owner) {
    // A later call with another owner moves the existing panel to it. The window flags are passed
    // along because setParent without them would turn the window into a plain child widget. A null
    // owner changes nothing.
    if (!g_meter) g_meter = new CEDeviceMultiMeter(owner);
    else if (owner && g_meter->parentWidget() != owner) g_meter->setParent(owner, g_meter->windowFlags());
    g_meter->ShowAt(x, y);
    return g_meter;
}

// The destructor clears g_meter, so a second call deletes null, which does nothing, and the next
// OpenAt builds a new panel.
void CEDeviceMultiMeter::DeleteInstance() { delete g_meter; }

void CEDeviceMultiMeter::SetProbeModeHandler(std::function<void(int)> handler) { ProbeModeHandler() = std::move(handler); }

void CEDeviceMultiMeter::SetRangeHandler(std::function<void()> handler) { RangeHandler() = std::move(handler); }

CLabMultiMeter::Part CEDeviceMultiMeter::MeasuredPart() const {
    // Only voltage and current distinguish AC from DC; in other groups the flag may be set but has
    // no say here.
    if (m_state[0] != meter::kVoltage && m_state[0] != meter::kCurrent) return Part::Any;
    return m_state[2] ? Part::Ac : Part::Dc;
}

std::string CEDeviceMultiMeter::Folder() const { return GetAppDirectory() + "/image/elements/multimeter/"; }

CEDeviceMultiMeter::CEDeviceMultiMeter(QWidget* parent) : CEDevicePopUpDlg(kTemplateId, parent) {
    // Each entry is x, y, occupied, lead and name, with lead 0 red, 1 black and -1 none. The panel
    // starts with black in COM and red in VΩHz.
    m_sockets = {{{62, 499, 0, -1, "10A"}, {123, 498, 0, -1, "mA"}, {183, 498, 1, 1, "COM"}, {240, 498, 1, 0, "VΩHz"}}};
    const std::string folder = Folder();
    LoadBitmapFile(folder + "meter.bmp");
    // The picture files count from 1: position 0 shows meter_1.bmp, position 29 meter_30.bmp.
    for (int n = 0; n < meter::kPositions; ++n)
        m_switchPictures[n] = QPixmap(QString::fromStdString(kt::ResolvePath(folder + "meter_" + std::to_string(n + 1) + ".bmp")));
    m_redLead = KeyedPicture(folder + "redlead.bmp");
    m_blackLead = KeyedPicture(folder + "blacklead.bmp");
    m_redLeadIn = KeyedPicture(folder + "redlead_in.bmp");
    m_blackLeadIn = KeyedPicture(folder + "blacklead_in.bmp");
    m_redProbe = KeyedPicture(folder + "red_probe.bmp");
    m_blackProbe = KeyedPicture(folder + "black_probe.bmp");
    // Without tracking, moves arrive only while a button is down; the hand cursor and a lead that
    // stays picked after a refused socket both need them at other times.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    // The dialog's controls.
    const std::string elements = GetAppDirectory() + "/image/elements/";
    // The control's id becomes the object name as decimal text, so a button can be found by its
    // number.
    auto button = [this](int id, QRect at, const std::string& up, const std::string& down, void (CEDeviceMultiMeter::*command)()) {
        auto* b = new CCustomButtonST(this);
        b->setObjectName(QString::number(id));
        b->setGeometry(at);
        b->SetShowCaption(false);
        b->LoadBitmaps(up, down, 0, 0);
        connect(b, &QAbstractButton::clicked, this, command);
        return b;
    };
    m_close = button(kCloseButton, kt::DluRect(132, 0, 11, 10), elements + "close.bmp", elements + "close_d.bmp",
                     &CEDeviceMultiMeter::OnCloseButton);
    m_powerButton = button(kPowerButton, kt::DluRect(25, 110, 15, 7), folder + "btn_u.bmp", folder + "btn_d.bmp",
                           &CEDeviceMultiMeter::OnPowerButton);
    m_latchButton = button(kLatchButton, kt::DluRect(95, 111, 15, 7), folder + "switch1.bmp", folder + "switch2.bmp",
                           &CEDeviceMultiMeter::OnLatchButton);
    m_acDc = button(kAcDcButton, kt::DluRect(128, 111, 15, 7), folder + "switch1.bmp", folder + "switch2.bmp",
                    &CEDeviceMultiMeter::OnAcDcButton);
    // The picture of these three shows a lasting state, which their click handlers set with
    // SetImageIndex.
    for (CCustomButtonST* latching : {m_powerButton, m_latchButton, m_acDc}) latching->SetUseImageIndex(true);
    m_display = new CEDeviceMultimeterDigitsLCD(this);
    m_display->setGeometry(kt::DluRect(35, 40, 107, 46));
    m_switch = new QLabel(this);
    m_switch->setObjectName(QString::number(kSwitchPicture));
    m_switch->move(kt::DluToPixelsX(19), kt::DluToPixelsY(120));
    // Presses on the knob reach the panel.
    m_switch->setAttribute(Qt::WA_TransparentForMouseEvents);

    ApplySkin(kKeyColour);
    // Comes before SwitchCentre, because the picture gives the label its size and the centre is
    // read from the label's geometry.
    ShowSwitchPicture();
    const QPoint c = SwitchCentre();
    // Both corners belong to the rectangle, so the disc is 181 pixels across, with its middle 4
    // right of and 18 below the label's centre.
    m_switchRegion = QRegion(QRect(QPoint(c.x() - 86, c.y() - 72), QPoint(c.x() + 94, c.y() + 108)), QRegion::Ellipse);
    const QRect skin = GetSkinRect();
    // The lower 28 percent of the face: with a height of 600 it begins at 432, and a dragged lead
    // then has its top at 482.
    m_leadArea = QRect(QPoint(skin.left(), int(0.72 * skin.height())), skin.bottomRight());
    if (!skin.isEmpty()) resize(skin.size());
    m_display->AttachMeterState(m_state);
    m_display->SetFunction(m_state[0], m_state[1], m_state[2], m_position);
    m_display->SetAcDcLabel(m_state[0], m_state[1], m_state[2]);
    // The first meter takes the global pointer and a later one leaves it alone; the destructor
    // clears it only if it points to this panel.
    if (!g_pMultiMeter) g_pMultiMeter = this;
}

CEDeviceMultiMeter::~CEDeviceMultiMeter() {
    if (m_fontId >= 0) QFontDatabase::removeApplicationFont(m_fontId);
    if (g_pMultiMeter == this) g_pMultiMeter = nullptr;
    if (g_meter == this) g_meter = nullptr;
}

CCustomButtonST* CEDeviceMultiMeter::Button(int id) const {
    switch (id) {
    case kPowerButton: return m_powerButton;
    case kLatchButton: return m_latchButton;
    case kAcDcButton: return m_acDc;
    case kCloseButton: return m_close;
    default: return nullptr;
    }
}

void CEDeviceMultiMeter::ShowAt(int x, int y) {
    // The program may ship its own segment font; otherwise the installed one of the font table serves.
    const std::string font = kt::ResolvePath(GetAppDirectory() + "/font/led.ttf");
    if (kt::PathExists(font)) {
        // The font of an earlier showing is dropped first, so repeated calls do not register it
        // again and again. An id of -1 means none is loaded; a failed load is reported and the
        // panel still opens.
        if (m_fontId >= 0) QFontDatabase::removeApplicationFont(m_fontId);
        m_fontId = QFontDatabase::addApplicationFont(QString::fromStdString(font));
        if (m_fontId < 0) kt::MessageBox("AddFontResource Failed!", {}, kt::MB_OK);
    }
    MoveTo(x, y);
}

QPoint CEDeviceMultiMeter::SwitchCentre() const {
    const QRect r = m_switch->geometry();
    // QRect::right() is left + width - 1, hence the + 1: left 100 and width 180 give (100 + 279 +
    // 1) / 2 = 190.
    return QPoint((r.left() + r.right() + 1) / 2, (r.top() + r.bottom() + 1) / 2);
}

void CEDeviceMultiMeter::ShowSwitchPicture() {
    const QPixmap& picture = m_switchPictures[m_position];
    m_switch->setPixmap(picture);
    // With a missing picture the label keeps its last size, since the knob's hit test and centre
    // depend on it.
    if (!picture.isNull()) m_switch->resize(picture.size());
}

void CEDeviceMultiMeter::SetReading(double value) { m_display->SetValue(value); }

void CEDeviceMultiMeter::SetProbeInHolder(int probe, int inHolder) {
    // Probe 1 is red and 2 black; another number returns before the display or the drawing is
    // touched.
    if (probe == 1) m_redOut = !inHolder;
    else if (probe == 2) m_blackOut = !inHolder;
    else return;
    m_display->SetValue(0);
    // Painting anew also renews the probe's rectangle, so it can be picked up exactly when it is
    // drawn in the holder.
    repaint();
}

void CEDeviceMultiMeter::OnPowerButton() {
    m_power = !m_power;
    m_powerButton->SetImageIndex(m_power);
    m_display->SetPower(m_power);
}

void CEDeviceMultiMeter::OnAcDcButton() {
    m_state[2] = !m_state[2];
    m_acDc->SetImageIndex(m_state[2]);
    // The flag flips in every group, but it is the mode only for voltage and current. Pressed at
    // frequency, it leaves FREQ in place and takes effect when the switch is next turned to
    // voltage or current.
    if (m_state[0] == meter::kVoltage || m_state[0] == meter::kCurrent) m_state[1] = m_state[2];
    m_display->SetAcDcLabel(m_state[0], m_state[1], m_state[2]);
    if (RangeHandler()) RangeHandler()();
}

// Changes only the latch state and its picture; m_state, the display and the handlers are not
// involved.
void CEDeviceMultiMeter::OnLatchButton() {
    m_latch = !m_latch;
    m_latchButton->SetImageIndex(m_latch);
}

void CEDeviceMultiMeter::OnCloseButton() {
    if (m_fontId >= 0) QFontDatabase::removeApplicationFont(m_fontId);
    // The id is reset so that neither ShowAt nor the destructor removes the font a second time.
    // The panel is only hidden and keeps its switch position, leads and probes for the next
    // OpenAt.
    m_fontId = -1;
    hide();
}

// Escape goes through OnCloseButton so that the font is released as well; other keys are left to
// the base class.
void CEDeviceMultiMeter::keyPressEvent(QKeyEvent* event) {
    // Enter does nothing; Escape closes as the close button does.
    if (event->key() == Qt::Key_Escape) OnCloseButton();
    else if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) CEDevicePopUpDlg::keyPressEvent(event);
}

bool CEDeviceMultiMeter::TurnSwitchAt(QPoint at) {
    // The press must hit both the disc and the picture, as the disc is offset and can reach past
    // the label. False lets mousePressEvent hand the press to the base class.
    if (!m_switchRegion.contains(at) || !m_switch->geometry().contains(at)) return false;
    const QRect r = m_switch->geometry();
    // Divided as doubles to keep the half pixel that SwitchCentre drops.
    const double cx = (r.left() + r.right() + 1) / 2.0, cy = (r.top() + r.bottom() + 1) / 2.0;
    const int position = meter::PositionAtAngle(meter::PressAngle(at.x(), at.y(), cx, cy));
    // On a border, such as 84 degrees between positions 0 (90) and 29 (78), the old position and
    // group stay, but the steps below still run and the press counts as handled.
    if (position >= 0) {
        m_position = position;
        m_state[0] = meter::PositionGroup(position);
        ShowSwitchPicture();
    }
    const Socket& red = m_sockets[kRedSocket];
    // The message does not undo the turn: position and group are already set, and mode and display
    // follow.
    if (!(red.occupied && red.lead == 0))
        kt::MessageBox(LangText("REDLEADSOCKET", "The red lead must be connected into the socket marked") + " " +
                           kt::Utf8ToCp936(red.name),
                       {}, kt::MB_OK);
    // Needs the new group, so it comes after m_state[0] is set. The range handler gets no
    // arguments and is called last, when MeasuredPart already answers for the new range.
    m_state[1] = meter::ModeForGroup(m_state[0], m_state[2]);
    m_display->SetFunction(m_state[0], m_state[1], m_state[2], m_position);
    if (RangeHandler()) RangeHandler()();
    return true;
}

// The socket holding the lead, or -1 while the lead is free.
int CEDeviceMultiMeter::FindSocketOf(int lead) const {
    for (int i = 0; i < 4; ++i)
        if (m_sockets[i].occupied && m_sockets[i].lead == lead) return i;
    return -1;
}

void CEDeviceMultiMeter::PickLead(int lead, QPoint at) {
    // This flag alone tells that a drag is running; the two picked flags say which lead it is and
    // keep their values after the release.
    m_leadDragging = 1;
    m_redPicked = lead == 0;
    m_blackPicked = lead == 1;
    // The pressed point within the lead's picture, which mouseMoveEvent keeps under the cursor.
    m_grab = at - LeadRect(lead).topLeft();
}

void CEDeviceMultiMeter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    const int redSocket = FindSocketOf(0), blackSocket = FindSocketOf(1);
    // The first hit wins: free leads, then plugged leads, then probes, and the knob last. A lead
    // lying over something else is therefore the one picked up.
    if (redSocket < 0 && m_redLeadRect.contains(at)) return PickLead(0, at);
    if (blackSocket < 0 && m_blackLeadRect.contains(at)) return PickLead(1, at);
    for (int lead : {0, 1}) {
        const int socket = lead == 0 ? redSocket : blackSocket;
        if (socket >= 0 && LeadRect(lead).contains(at)) {
            // Both fields change together: occupied 0 always goes with lead -1. From here
            // FindSocketOf reports the lead as free, and it stays so if it is dropped away from a
            // socket.
            m_sockets[socket].occupied = 0;
            m_sockets[socket].lead = -1;
            // The lead leaves where it was plugged.
            (lead == 0 ? m_redFree : m_blackFree) = LeadRect(lead).topLeft();
            return PickLead(lead, at);
        }
    }
    for (int probe : {1, 2}) {
        QRect& rect = probe == 1 ? m_redProbeRect : m_blackProbeRect;
        if (!rect.contains(at)) continue;
        (probe == 1 ? m_redOut : m_blackOut) = 1;
        rect = QRect();
        // The holder is painted empty before the handler is told which probe was taken, 1 for red
        // or 2 for black.
        repaint();
        if (ProbeModeHandler()) ProbeModeHandler()(probe);
        return;
    }
    if (TurnSwitchAt(at)) return;
    CEDevicePopUpDlg::mousePressEvent(event);
}

int CEDeviceMultiMeter::SocketUnderTip() const {
    if (!m_redPicked && !m_blackPicked) return -1;
    const QRect r = m_redPicked ? m_redLeadRect : m_blackLeadRect;
    // The tip is the top middle of the picture, tested at two points: a lead at left 100, top 480
    // and 40 wide is tested at (116, 483) and (124, 483). One of them inside a socket is enough.
    const int m = r.left() + r.width() / 2, t = r.top();
    for (int i = 0; i < 4; ++i)
        if (InDisc(QPoint(m - 4, t + 3), m_sockets[i]) || InDisc(QPoint(m + 4, t + 3), m_sockets[i])) return i;
    return -1;
}

void CEDeviceMultiMeter::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    UpdateCursor(at);
    if (!m_leadDragging) return CEDevicePopUpDlg::mouseMoveEvent(event);
    const int faceWidth = GetSkinRect().width(), w = m_redLead.width(), g = m_grab.x(), p = at.x();
    // The cursor counts only between w and faceWidth - w. With a face of 300, w 40 and g 10, p =
    // 150 gives 140, p = 290 gives 250 and p = 20 gives 30.
    const int x = p > faceWidth - w ? faceWidth - g - w : p < w ? w - g : p - g;
    QPoint& free = m_redPicked ? m_redFree : m_blackFree;
    // The height is fixed, so a lead slides only sideways.
    free = QPoint(x, m_leadArea.top() + 50);
    RedrawLeadArea();
    // SocketUnderTip reads the rectangle that DrawPanel stored, so it follows the redraw; asked
    // earlier, it would test the lead's previous place. The second redraw shows the green disc.
    m_hoveredSocket = SocketUnderTip();
    if (m_hoveredSocket >= 0) RedrawLeadArea();
}

void CEDeviceMultiMeter::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (m_leadDragging) {
        const int socket = SocketUnderTip();
        if (socket >= 0 && m_sockets[socket].occupied) return;  // refused: the lead stays picked
        // Either lead fits any free socket; a red lead in the wrong one is only reported when the
        // switch is turned. Without a socket the lead stays where it was dropped.
        if (socket >= 0) {
            m_sockets[socket].occupied = 1;
            m_sockets[socket].lead = m_redPicked ? 0 : 1;
        }
        m_leadDragging = 0;
        // Cleared before the redraw, or the green disc would be painted once more.
        m_hoveredSocket = -1;
        RedrawLeadArea();
    }
    CEDevicePopUpDlg::mouseReleaseEvent(event);
}

void CEDeviceMultiMeter::UpdateCursor(QPoint at) {
    const bool hand = m_redLeadRect.contains(at) || m_blackLeadRect.contains(at) || m_redProbeRect.contains(at) ||
                      m_blackProbeRect.contains(at);
    if (hand) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void CEDeviceMultiMeter::DrawPanel(QPainter& p) {
    CEDevicePopUpDlg::DrawPanel(p);
    const QRect client = rect();
    // An empty rectangle contains no point, so a probe that is out or has no picture can be
    // neither pressed nor hovered over.
    m_redProbeRect = m_blackProbeRect = QRect();
    if (!m_redOut && !m_redProbe.isNull()) {
        m_redProbeRect = QRect(QPoint(client.left(), client.top() + 6), m_redProbe.size());
        p.drawPixmap(m_redProbeRect.topLeft(), m_redProbe);
    }
    if (!m_blackOut && !m_blackProbe.isNull()) {
        m_blackProbeRect = QRect(QPoint(client.right() + 1 - m_redProbe.width(), client.top() + 6), m_blackProbe.size());
        p.drawPixmap(m_blackProbeRect.topLeft(), m_blackProbe);
    }
    // Painted before the leads, so the disc lies beneath them.
    if (m_hoveredSocket >= 0) {
        const Socket& s = m_sockets[m_hoveredSocket];
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 255, 0));
        p.drawEllipse(QPoint(s.x, s.y), kSocketRadius, kSocketRadius);
    }
    for (int lead : {0, 1}) {
        const int socket = FindSocketOf(lead);
        const QPixmap& picture = socket >= 0 ? (lead == 0 ? m_redLeadIn : m_blackLeadIn) : (lead == 0 ? m_redLead : m_blackLead);
        // A plugged lead is placed by its socket: COM at (183, 498) puts the picture at (163,
        // 478). A free one uses its last dragged position.
        const QPoint at = socket >= 0 ? QPoint(m_sockets[socket].x - 20, m_sockets[socket].y - 20) : (lead == 0 ? m_redFree : m_blackFree);
        QRect& r = lead == 0 ? m_redLeadRect : m_blackLeadRect;
        // Stored at every paint for the mouse methods and the hover frame below; a missing picture
        // gives an empty rectangle that cannot be picked.
        r = QRect(at, picture.size());
        p.drawPixmap(at, picture);
    }
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    for (const QRect& r : {m_redLeadRect, m_blackLeadRect}) {
        if (!r.contains(cursor)) continue;
        p.save();
        // Clipping away the inner part leaves a hatched frame 2 pixels wide around the lead under
        // the cursor. Save and restore keep the clip from affecting the next lead.
        p.setClipRegion(QRegion(r).subtracted(QRegion(r.adjusted(2, 2, -2, -2))));
        p.fillRect(r, QBrush(Qt::black, Qt::BDiagPattern));
        p.restore();
    }
}
