/*
 * Builds the TSDA servo drive's keypad window and runs the key machine it is given. Presses,
 * releases and a 50 ms tick go into the machine, and each is followed by Refresh, which repaints
 * the display only when the machine's revision has changed. The machine is held by reference and
 * must outlive the window.
 */
#include "lab/devices/gui/TsdaKeypadDlg.h"

#include "common/AppGlobals.h"
#include "lab/devices/axes/TecoTsdaKeypad.h"
#include "lab/devices/axes/TsdaKeypadLayout.h"
#include "platform/Paths.h"
#include "ui/CLedCtrl.h"
#include "ui/CustomButtonST.h"

#include <QKeyEvent>

namespace {

using namespace tsda_layout;

// The right and bottom edges are converted as positions and the sizes taken as differences, so
// controls that touch in template units also touch in pixels whatever the rounding. With x 3 and w
// 5 the width is PixelsX(8) - PixelsX(3), which can differ from PixelsX(5).
QRect Area(const Control& c) {
    return QRect(PixelsX(c.x), PixelsY(c.y), PixelsX(c.x + c.w) - PixelsX(c.x), PixelsY(c.y + c.h) - PixelsY(c.y));
}

}  // namespace

void CEDeviceDriverTECOTSDADlg::Install(std::function<QWidget*()> parent) {
    CTecoServoDrive::SetWindowMaker([parent](CTecoTsdaKeypad& keypad) -> std::unique_ptr<ITsdaKeypadWindow> {
        return std::make_unique<CEDeviceDriverTECOTSDADlg>(keypad, parent ? parent() : nullptr);
    });
}

CEDeviceDriverTECOTSDADlg::CEDeviceDriverTECOTSDADlg(CTecoTsdaKeypad& keypad, QWidget* parent)
    : CEDevicePopUpDlg(kTemplateId, parent), m_keypad(keypad) {
    const std::string elements = kt::JoinPath(GetAppDirectory(), "image", "elements") + "/";
    LoadBitmapFile(elements + "servo/servo.bmp");

    m_led = new CCLedCtrl(this);
    m_led->setObjectName(QString::number(kLed.id));
    m_led->LoadDigitBitmaps(8000, 8001, 5);
    // The display keeps its picture's size, centred in its place.
    const QRect led = Area(kLed);
    // If the display has no usable size after loading its pictures, the template's size is used.
    const QSize size = m_led->size().isValid() && !m_led->size().isEmpty() ? m_led->size() : led.size();
    m_led->setGeometry(QRect(QPoint(led.center().x() - size.width() / 2, led.center().y() - size.height() / 2), size));

    for (size_t i = 0; i < m_keys.size(); ++i) {
        const Control& c = kKeys[i];
        auto* key = new CCustomButtonST(this);
        key->setObjectName(QString::number(c.id));
        key->setGeometry(Area(c));
        key->setText(QString::fromLatin1(c.text));
        key->SetFontSize(10);
        key->LoadBitmaps(elements + "servo/btn_u.bmp", elements + "servo/btn_d.bmp", 0, 0);
        key->setFocusPolicy(Qt::NoFocus);
        const int index = int(i);
        // Press and release are passed on separately, so the machine sees both ends of a hold,
        // with the ticks falling in between.
        connect(key, &QAbstractButton::pressed, this, [this, index] {
            m_keypad.OnKeyPress(index);
            Refresh();
        });
        connect(key, &QAbstractButton::released, this, [this, index] {
            m_keypad.OnKeyRelease(index);
            Refresh();
        });
        m_keys[i] = key;
    }
    m_close = new CCustomButtonST(this);
    m_close->setObjectName(QString::number(kClose.id));
    m_close->setGeometry(Area(kClose));
    m_close->SetShowCaption(false);
    m_close->LoadBitmaps(elements + "close.bmp", elements + "close_d.bmp", 0, 0);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QAbstractButton::clicked, this, &QWidget::hide);

    ApplySkin(qRgb(255, 255, 255));
    const QRect skin = GetSkinRect();
    resize(skin.isEmpty() ? QSize(PixelsX(kWidth), PixelsY(kHeight)) : skin.size());
    setFocusPolicy(Qt::StrongFocus);
    // The tick is not tied to visibility: hiding the window leaves it running, and the destructor
    // ends it.
    SetTimer(kTickTimer, kTickMs);
    Refresh();
}

CEDeviceDriverTECOTSDADlg::~CEDeviceDriverTECOTSDADlg() { KillTimer(kTickTimer); }

// Indexes 0 to 3 are the keys and 4 the close button, which is kept outside m_keys; other values
// give null.
CCustomButtonST* CEDeviceDriverTECOTSDADlg::Key(int index) const {
    if (index == 4) return m_close;
    return index >= 0 && index < int(m_keys.size()) ? m_keys[size_t(index)] : nullptr;
}

// One negative coordinate is enough to drop both. A hidden window with a parent is then centred on
// it: a parent centre of (500, 400) and a window of 200 by 300 give (400, 250). Otherwise the
// window stays at its present position.
void CEDeviceDriverTECOTSDADlg::ShowAt(int x, int y) {
    if (x < 0 || y < 0) {
        if (!isVisible() && parentWidget()) {
            const QPoint centre = parentWidget()->mapToGlobal(parentWidget()->rect().center());
            x = centre.x() - width() / 2;
            y = centre.y() - height() / 2;
        } else {
            x = pos().x();
            y = pos().y();
        }
    }
    MoveTo(x, y);
}

void CEDeviceDriverTECOTSDADlg::Refresh() {
    // m_shownRevision starts at the largest unsigned value, so a machine counting up from a low
    // number is painted on the first call.
    if (m_keypad.Revision() == m_shownRevision) return;
    m_shownRevision = m_keypad.Revision();
    m_led->ShowCells(m_keypad.Display());
}

void CEDeviceDriverTECOTSDADlg::OnTimer(int id) {
    // Other timer ids stop here and are not handed to the base class.
    if (id != kTickTimer) return;
    m_keypad.Tick();
    Refresh();
}

void CEDeviceDriverTECOTSDADlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    // Enter is swallowed before the base class can act on it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    CEDevicePopUpDlg::keyPressEvent(event);
}
