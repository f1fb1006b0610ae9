/*
 * Builds the 7200CX keypad window from the layout's tables and joins its controls to the keypad
 * machine the window holds. Install registers the maker; the constructor then creates the display,
 * keys, lamp labels, close button and knob, applies the skin, and last sets the machine's timer
 * hooks and starts it. From then on a key click or a timer tick goes into the machine first and
 * Refresh copies its cells to the display afterwards.
 */
#include "lab/devices/gui/Teco7200CXKeypadDlg.h"

#include "common/AppGlobals.h"
#include "lab/devices/converters/Converter7200CX.h"
#include "lab/devices/converters/Teco7200CXLayout.h"
#include "lab/devices/gui/DialogKeypadWindow.h"
#include "lab/devices/gui/KeypadSkin.h"
#include "lab/devices/gui/RotaryCtrl.h"
#include "platform/Paths.h"
#include "ui/CLedCtrl.h"
#include "ui/CustomButtonST.h"
#include "ui/SegmentBitmaps.h"

#include <QKeyEvent>

namespace {

using namespace teco7200cx_layout;

QRect Area(const Control& c) { return QRect(c.x, c.y, c.w, c.h); }

}  // namespace

// The maker keeps its own copy of the function and calls it for each new window, so the parent is
// the one current at that moment. An empty function gives a window without a parent.
void CEDeviceSpeeconTECO7200CXDlg::Install(std::function<QWidget*()> parent) {
    CEDeviceConverter7200CX::SetKeypadMaker([parent]() -> std::unique_ptr<IConverterKeypadWindow> {
        return std::make_unique<DialogKeypadWindow<CEDeviceSpeeconTECO7200CXDlg>>(
            new CEDeviceSpeeconTECO7200CXDlg(parent ? parent() : nullptr));
    });
}

CEDeviceSpeeconTECO7200CXDlg::CEDeviceSpeeconTECO7200CXDlg(QWidget* parent) : CEDevicePopUpDlg(kTemplateId, parent) {
    const std::string elements = kt::JoinPath(GetAppDirectory(), "image", "elements") + "/";
    const std::string folder = elements + "7200cx/";
    LoadBitmapFile(folder + "7200cx.bmp");

    m_led = new CCLedCtrl(this);
    // The object name carries the control's id as decimal text; Key() finds the buttons by that
    // text.
    m_led->setObjectName(QString::number(kDisplay.id));
    m_led->LoadDigitBitmaps(CSegmentBitmaps::kKeypadBackground4, CSegmentBitmaps::kKeypadGlyphs, CTeco7200CXKeypadMachine::kPositions);
    m_led->move(kDisplay.x, kDisplay.y);

    for (const Control& c : kKeys) {
        auto* key = new CCustomButtonST(this);
        key->setObjectName(QString::number(c.id));
        key->setGeometry(Area(c));
        key->setText(QString::fromLatin1(c.text));
        key->SetFontSize(11);
        key->LoadBitmaps(folder + c.face + ".bmp", folder + c.face + "_d.bmp", 0, kt::RGB(255, 255, 255));
        if (c.arrow >= 0) key->SetArrow(true, c.arrow);
        // Without focus on the buttons a click leaves the keyboard with the dialog, so Escape and
        // Enter still reach keyPressEvent.
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QAbstractButton::clicked, this, [this, id = c.id] {
            m_keypad.PressKey(id);
            Refresh();
        });
        m_buttons.push_back(key);
    }
    for (const Control& c : kLamps) {
        auto* lamp = new CCustomButtonST(this);
        lamp->setObjectName(QString::number(c.id));
        lamp->setGeometry(Area(c));
        lamp->setText(QString::fromLatin1(c.text));
        lamp->SetFontSize(12);
        // Both states get the same picture and no click is connected, so a lamp label is a button
        // in class only.
        lamp->LoadBitmaps(folder + "lamp.bmp", folder + "lamp.bmp", 0, kt::RGB(255, 255, 255));
        lamp->setFocusPolicy(Qt::NoFocus);
        m_buttons.push_back(lamp);
    }
    auto* close = new CCustomButtonST(this);
    close->setObjectName(QString::number(kClose.id));
    close->setGeometry(Area(kClose));
    close->SetShowCaption(false);
    close->LoadBitmaps(elements + "close.bmp", elements + "close_d.bmp", 0, 0);
    close->setFocusPolicy(Qt::NoFocus);
    // Hiding keeps the window and its machine, so the keypad comes back in the state it was left
    // in.
    connect(close, &QAbstractButton::clicked, this, &QWidget::hide);
    m_buttons.push_back(close);

    m_knob = new CEDeviceRotaryCtrl(this);
    m_knob->setObjectName(QString::number(kKnob.id));
    m_knob->move(kKnob.x, kKnob.y);
    QPixmap knob(QString::fromStdString(kt::ResolvePath(folder + "rotary.bmp")));
    // If the picture can't be loaded, a plain grey one of the layout's size stands in, so the knob
    // still has an area to draw and drag in.
    if (knob.isNull()) {
        knob = QPixmap(kKnob.w, kKnob.h);
        knob.fill(QColor(120, 120, 120));
    }
    m_knob->SetBitmap(knob);
    // The turning centre comes from the picture in use, not from the layout: 60 by 60 pixels gives
    // (30, 30).
    m_knob->SetGeometry(knob.width() / 2, knob.height() / 2, kKnobRadius);

    ApplySkin(qRgb(255, 255, 255));
    const QRect skin = GetSkinRect();
    resize(skin.isEmpty() ? QSize(kWidth, kHeight) : skin.size());
    setFocusPolicy(Qt::StrongFocus);

    CTeco7200CXKeypadMachine::Hooks hooks;
    hooks.startTimer = [this](int id, int ms) { SetTimer(id, ms); };
    hooks.stopTimer = [this](int id) { KillTimer(id); };
    // The hooks go in before Start, so a timer requested while starting already reaches this
    // window.
    m_keypad.SetHooks(hooks);
    m_keypad.Start();
    Refresh();
}

CEDeviceSpeeconTECO7200CXDlg::~CEDeviceSpeeconTECO7200CXDlg() {
    KillTimer(CTeco7200CXKeypadMachine::kCheckTimer);
}

void CEDeviceSpeeconTECO7200CXDlg::Refresh() {
    m_led->ShowCells(m_keypad.Led());
}

// The display and the knob are not in m_buttons, so their ids give null too.
CCustomButtonST* CEDeviceSpeeconTECO7200CXDlg::Key(int id) const {
    for (CCustomButtonST* b : m_buttons)
        if (b->objectName() == QString::number(id)) return b;
    return nullptr;
}

void CEDeviceSpeeconTECO7200CXDlg::OnTimer(int id) {
    m_keypad.OnTimer(id);
    Refresh();
    CEDevicePopUpDlg::OnTimer(id);
}

void CEDeviceSpeeconTECO7200CXDlg::keyPressEvent(QKeyEvent* event) {
    if (!KeypadSkin::HandleKeyPress(*this, event)) CEDevicePopUpDlg::keyPressEvent(event);
}
