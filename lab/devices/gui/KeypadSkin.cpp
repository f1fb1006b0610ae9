/*
 * Builds the keypad's controls on a pop-up and keeps them in step with what the keypad's owner
 * reports. Build places the display, keys, close button and lamps from the D700 layout table,
 * gives them the caller's ids and passes clicks to onKey. Show then takes a full snapshot of text,
 * lamps and held keys, and touches the text and lamp pictures only where they changed. Build has
 * to run before Show, which uses the control pointers unchecked.
 */
#include "lab/devices/gui/KeypadSkin.h"

#include "common/AppGlobals.h"
#include "lab/devices/converters/D700PanelLayout.h"
#include "lab/multimeter/gui/EDevicePopUpDlg.h"
#include "platform/Paths.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontMap.h"
#include "ui/ColorStaticST.h"
#include "ui/CustomButtonST.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {

using namespace d700_layout;

// Converts both edges and takes the difference as the size, so two controls that share an edge in
// the template share it in pixels too, however the conversion rounds.
QRect Pixels(int x, int y, int w, int h) {
    return QRect(PixelsX(x), PixelsY(y), PixelsX(x + w) - PixelsX(x), PixelsY(y + h) - PixelsY(y));
}

constexpr int kCloseId = 2;
// Positions in kKeys, not control ids, so they hold for each keypad that uses the skin. Reordering
// the table means changing these as well.
constexpr size_t kUpIndex = 4, kDownIndex = 5, kRunIndex = 8, kStopIndex = 9;
// Build reads kKeys with the same index as keys and ids, so the lengths must agree.
static_assert(std::size(kKeys) == KeypadSkin::kKeyCount);

constexpr int kDisplayPixels = 14, kSmallestDisplayPixels = 9;

// A line wider than the display at its own size (the English words) is shown in a smaller one.
void FitToDisplay(CColorStaticST& display) {
    QFont font = display.font();
    const int room = display.contentsRect().width() - 2 * display.margin();
    const QStringList lines = display.text().split('\n');
    // Each call starts again from 14 pixels, so a short text after a long one returns to full
    // size. If the widest line does not fit even at 9, the font stays at 9.
    for (int size = kDisplayPixels; size >= kSmallestDisplayPixels; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= room) break;
    }
    if (font != display.font()) display.setFont(font);
}

}  // namespace

// The dialog is the Qt parent of the controls and deletes them; the skin holds plain pointers that
// are valid only as long as the dialog lives.
void KeypadSkin::Build(CEDevicePopUpDlg& dialog, const std::array<int, kKeyCount>& keyIds, int displayId,
                       const std::array<int, kLampCount>& lampIds, std::function<void(int id, bool ctrl)> onKey) {
    ids = keyIds;
    const std::string folder = kt::JoinPath(GetAppDirectory(), "image", "elements", "7200ma") + "/";
    dialog.LoadBitmapFile(folder + "7200ma.bmp");
    lampOn = QPixmap(QString::fromStdString(kt::ResolvePath(folder + "led_on.bmp")));
    lampOff = QPixmap(QString::fromStdString(kt::ResolvePath(folder + "led_off.bmp")));

    display = new CColorStaticST(&dialog);
    display->setObjectName(QString::number(displayId));
    display->setGeometry(Pixels(kDisplay.x, kDisplay.y, kDisplay.w, kDisplay.h));
    display->setAlignment(Qt::AlignCenter);
    QFont font = kt::MappedFont("Microsoft Sans Serif");
    font.setPixelSize(kDisplayPixels);
    font.setBold(true);
    display->SetColorsAndFont(kt::RGB(111, 205, 95), kt::RGB(0, 0, 0), &font);
    display->SetText("");

    for (size_t i = 0; i < keys.size(); ++i) {
        const Control& c = kKeys[i];
        auto* key = new CCustomButtonST(&dialog);
        key->setObjectName(QString::number(ids[i]));
        key->setGeometry(Pixels(c.x, c.y, c.w, c.h));
        key->setText(QString::fromUtf8(c.text));
        key->SetFontSize(12);
        key->LoadBitmaps(folder + c.face + ".bmp", folder + c.face + "_d.bmp", 0, kt::RGB(255, 255, 255));
        // The arrow keys carry a chevron in place of a caption.
        if (i == kUpIndex) key->SetArrow(true, 0);
        if (i == kDownIndex) key->SetArrow(true, 1);
        // Clicking a key leaves the keyboard focus where it is, so Escape and Enter still reach
        // the dialog's own handler.
        key->setFocusPolicy(Qt::NoFocus);
        // The id is captured by value, since the loop index is gone when the click comes. With the
        // dialog as context object, the connection ends when the dialog is destroyed.
        QObject::connect(key, &QAbstractButton::clicked, &dialog, [onKey, id = ids[i]] {
            // Ctrl held on Dspl reaches the Sn and Cn groups in drive mode.
            onKey(id, QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
        });
        keys[i] = key;
    }
    const std::string elements = kt::JoinPath(GetAppDirectory(), "image", "elements") + "/";
    close = new CCustomButtonST(&dialog);
    close->setObjectName(QString::number(kCloseId));
    close->setGeometry(Pixels(kClose.x, kClose.y, kClose.w, kClose.h));
    close->SetShowCaption(false);
    close->LoadBitmaps(elements + "close.bmp", elements + "close_d.bmp", 0, 0);
    close->setFocusPolicy(Qt::NoFocus);
    // Closing only hides the dialog, so its controls and their state remain for the next showing.
    QObject::connect(close, &QAbstractButton::clicked, &dialog, &QWidget::hide);

    for (size_t i = 0; i < lampLabels.size(); ++i) {
        auto* lamp = new QLabel(&dialog);
        lamp->setObjectName(QString::number(lampIds[i]));
        lamp->setGeometry(Pixels(kLampX[i], kLampY, kLampW, kLampH));
        lamp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lamp->setAttribute(Qt::WA_TranslucentBackground);
        // Lamps start with the off picture to match lit, which starts all false; Show skips lamps
        // whose state equals lit and would otherwise leave a wrong picture standing.
        lamp->setPixmap(lampOff);
        lampLabels[i] = lamp;
    }
    dialog.ApplySkin(qRgb(255, 255, 255));
    const QRect skin = dialog.GetSkinRect();
    // Without a skin rectangle the dialog falls back to the template's size in pixels.
    dialog.resize(skin.isEmpty() ? QSize(PixelsX(kWidth), PixelsY(kHeight)) : skin.size());
    dialog.setFocusPolicy(Qt::StrongFocus);
}

// The close id is tested before the keys, so a keypad key given id 2 could not be found here.
CCustomButtonST* KeypadSkin::Key(int id) const {
    if (id == kCloseId) return close;
    for (size_t i = 0; i < keys.size(); ++i)
        if (ids[i] == id) return keys[i];
    return nullptr;
}

// The range test comes before the array access, so a lamp number such as -1 or 5 reads as not lit.
bool KeypadSkin::IsLampLit(int lamp) const { return lamp >= 0 && lamp < kLampCount && lit[size_t(lamp)]; }

void KeypadSkin::Show(const std::string& text, const std::array<bool, kLampCount>& lamps, bool runHeld, bool stopHeld) {
    // Fitting measures the text already in the display, so it follows SetText; unchanged text
    // skips both.
    if (display->GetText() != text) {
        display->SetText(text);
        FitToDisplay(*display);
    }
    for (size_t i = 0; i < lampLabels.size(); ++i) {
        if (lamps[i] == lit[i]) continue;
        lit[i] = lamps[i];
        lampLabels[i]->setPixmap(lit[i] ? lampOn : lampOff);
    }
    keys[kRunIndex]->SetPressed(runHeld);
    keys[kStopIndex]->SetPressed(stopHeld);
}

// True means the key is used up and the caller must not hand it to its base class. Enter is
// therefore swallowed without any action.
bool KeypadSkin::HandleKeyPress(CEDevicePopUpDlg& dialog, QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dialog.hide();
        return true;
    }
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
