#include "lab/devices/gui/Teco7200MAKeypadDlg.h"

#include "common/AppGlobals.h"
#include "lab/devices/converters/D700PanelLayout.h"
#include "platform/Paths.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontMap.h"
#include "ui/ColorStaticST.h"
#include "ui/CustomButtonST.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

using namespace d700_layout;
using K = CTeco7200MAKeypadMachine;

// This keypad's ids for the D700 template's keys, in its order.
constexpr int kKeyIds[] = {K::kPrgmDrive, K::kDspl, K::kJog,       K::kFwdRev, K::kUp,
                           K::kDown,      K::kEditEnter, K::kReset, K::kRun,    K::kStop};
static_assert(std::size(kKeyIds) == std::size(kKeys));

QRect Pixels(int x, int y, int w, int h) {
    return QRect(PixelsX(x), PixelsY(y), PixelsX(x + w) - PixelsX(x), PixelsY(y + h) - PixelsY(y));
}

}  // namespace

CEDeviceSpeeconTECO7200MADlg::CEDeviceSpeeconTECO7200MADlg(CTeco7200MAKeypadMachine& keypad, QWidget* parent)
    : CEDevicePopUpDlg(kTemplateId, parent), m_keypad(keypad) {
    const std::string folder = kt::JoinPath(GetAppDirectory(), "image", "elements", "7200ma") + "/";
    LoadBitmapFile(folder + "7200ma.bmp");
    m_lampOn = QPixmap(QString::fromStdString(kt::ResolvePath(folder + "led_on.bmp")));
    m_lampOff = QPixmap(QString::fromStdString(kt::ResolvePath(folder + "led_off.bmp")));

    m_display = new CColorStaticST(this);
    m_display->setObjectName(QString::number(kDisplayId));
    m_display->setGeometry(Pixels(kDisplay.x, kDisplay.y, kDisplay.w, kDisplay.h));
    m_display->setAlignment(Qt::AlignCenter);
    QFont font = kt::MappedFont("Microsoft Sans Serif");
    font.setPixelSize(14);
    font.setBold(true);
    m_display->SetColorsAndFont(kt::RGB(111, 205, 95), kt::RGB(0, 0, 0), &font);
    m_display->SetText("");

    for (size_t i = 0; i < m_keys.size(); ++i) {
        const Control& c = kKeys[i];
        const int id = kKeyIds[i];
        auto* key = new CCustomButtonST(this);
        key->setObjectName(QString::number(id));
        key->setGeometry(Pixels(c.x, c.y, c.w, c.h));
        key->setText(QString::fromUtf8(c.text));
        key->SetFontSize(12);
        key->LoadBitmaps(folder + c.face + ".bmp", folder + c.face + "_d.bmp", 0, kt::RGB(255, 255, 255));
        if (id == K::kUp) key->SetArrow(true, 0);
        if (id == K::kDown) key->SetArrow(true, 1);
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QAbstractButton::clicked, this, [this, id] { OnKey(id); });
        m_keys[i] = key;
    }
    const std::string elements = kt::JoinPath(GetAppDirectory(), "image", "elements") + "/";
    m_close = new CCustomButtonST(this);
    m_close->setObjectName(QString::number(kCloseId));
    m_close->setGeometry(Pixels(kClose.x, kClose.y, kClose.w, kClose.h));
    m_close->SetShowCaption(false);
    m_close->LoadBitmaps(elements + "close.bmp", elements + "close_d.bmp", 0, 0);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QAbstractButton::clicked, this, &QWidget::hide);

    for (size_t i = 0; i < m_lamps.size(); ++i) {
        auto* lamp = new QLabel(this);
        lamp->setObjectName(QString::number(kLampIds[i]));
        lamp->setGeometry(Pixels(kLampX[i], kLampY, kLampW, kLampH));
        lamp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lamp->setAttribute(Qt::WA_TranslucentBackground);
        lamp->setPixmap(m_lampOff);
        m_lamps[i] = lamp;
    }
    ApplySkin(qRgb(255, 255, 255));
    const QRect skin = GetSkinRect();
    resize(skin.isEmpty() ? QSize(PixelsX(kWidth), PixelsY(kHeight)) : skin.size());
    setFocusPolicy(Qt::StrongFocus);
    Refresh();
}

CEDeviceSpeeconTECO7200MADlg::~CEDeviceSpeeconTECO7200MADlg() = default;

CCustomButtonST* CEDeviceSpeeconTECO7200MADlg::Key(int id) const {
    if (id == kCloseId) return m_close;
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (kKeyIds[i] == id) return m_keys[i];
    return nullptr;
}

bool CEDeviceSpeeconTECO7200MADlg::IsLampLit(int lamp) const {
    return lamp >= 0 && lamp < int(m_lit.size()) && m_lit[size_t(lamp)];
}

void CEDeviceSpeeconTECO7200MADlg::Refresh() {
    if (m_display->GetText() != m_keypad.GetShownText()) m_display->SetText(m_keypad.GetShownText());
    for (size_t i = 0; i < m_lamps.size(); ++i) {
        const bool on = m_keypad.IsLampOn(int(i));
        if (on == m_lit[i]) continue;
        m_lit[i] = on;
        m_lamps[i]->setPixmap(on ? m_lampOn : m_lampOff);
    }
    if (CCustomButtonST* run = Key(K::kRun)) run->SetPressed(m_keypad.IsRunHeld());
    if (CCustomButtonST* stop = Key(K::kStop)) stop->SetPressed(m_keypad.IsStopHeld());
}

void CEDeviceSpeeconTECO7200MADlg::OnKey(int id) {
    // Ctrl held on DSPL reaches the Sn and Cn groups in drive mode.
    const bool ctrl = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    m_keypad.PressKey(id, ctrl);
    Refresh();
}

void CEDeviceSpeeconTECO7200MADlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    CEDevicePopUpDlg::keyPressEvent(event);
}
