/*
 * Edits two colour pairs held as six bytes each, top colour first, and shows each pair on its own
 * swatch. A left click on a swatch arrives through the event filter, which picks the pair and the
 * half and lets EditColour run the chooser on those three bytes. Edits and defaults change only
 * the dialog's own bytes; StoreAndClose alone writes them to the global settings, packed as
 * 0x00BBGGRR. Closing goes through done, because accept and reject are overridden to do nothing.
 */
#include "lab/view/gui/ViewSettingDlg.h"

#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "platform/Codepage.h"
#include "ui/GradientStatic.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QString DialogText(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("VIEWCOLORSETTINGDLG", key)); }

// Writes rgb only after a valid choice, so a cancelled dialog, which returns an invalid colour,
// leaves the caller's bytes as they were.
bool ChooseWithDialog(std::uint8_t rgb[3]) {
    const QColor chosen = QColorDialog::getColor(QColor(rgb[0], rgb[1], rgb[2]));
    if (!chosen.isValid()) return false;
    rgb[0] = std::uint8_t(chosen.red());
    rgb[1] = std::uint8_t(chosen.green());
    rgb[2] = std::uint8_t(chosen.blue());
    return true;
}

// Shared by all dialogs; while it is null, EditColour uses ChooseWithDialog.
CViewSettingDlg::ColourChooser g_chooser = nullptr;

// Red goes into the lowest byte: red 0x12, green 0x34, blue 0x56 give 0x563412. FromColorRef is
// the exact inverse.
unsigned ToColorRef(const std::uint8_t* rgb) { return rgb[0] | (unsigned(rgb[1]) << 8) | (unsigned(rgb[2]) << 16); }

void FromColorRef(unsigned colour, std::uint8_t* rgb) {
    rgb[0] = std::uint8_t(colour & 0xFF);
    rgb[1] = std::uint8_t((colour >> 8) & 0xFF);
    rgb[2] = std::uint8_t((colour >> 16) & 0xFF);
}

}  // namespace

void CViewSettingDlg::SetColourChooser(ColourChooser chooser) { g_chooser = chooser; }

CViewSettingDlg::CViewSettingDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("viewSetting"));
    setWindowTitle(DialogText("TITLE"));
    m_electricalSwatch = new CGradientStatic(this);
    m_faultSwatch = new CGradientStatic(this);
    const QString tip = kt::FromCp936(g_LangMain.GetValueNoMark("IDD_CONFIG_3DVPAGE", "IDC_CONFIG_3DVPAGE_TIP1"));
    for (CGradientStatic* swatch : {m_electricalSwatch, m_faultSwatch}) {
        swatch->setMinimumSize(150, 120);
        swatch->setToolTip(tip);
        // Only the two swatches get this filter; eventFilter relies on that when it casts the
        // watched object to a widget and takes whatever is not the fault swatch as electrical.
        swatch->installEventFilter(this);
    }
    auto* hint = new QLabel(kt::FromCp936(g_LangMain.GetValueNoMark("IDD_CONFIG_3DVPAGE", "IDC_CONFIG_3DVPAGE_TIP")), this);
    auto* ok = new QPushButton(DialogText("BTNOK"), this);
    auto* close = new QPushButton(DialogText("BTNCLOSE"), this);
    auto* defaults = new QPushButton(DialogText("BTNDFT"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(DialogText("ELECVIEW"), this), 0, 0);
    layout->addWidget(new QLabel(DialogText("FAULTVIEW"), this), 0, 1);
    layout->addWidget(m_electricalSwatch, 1, 0);
    layout->addWidget(m_faultSwatch, 1, 1);
    layout->addWidget(hint, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons, 3, 0, 1, 2);
    // Push buttons in a QDialog are auto-default, so Enter would otherwise click one of them and
    // could store or reset the colours.
    ok->setAutoDefault(false);
    close->setAutoDefault(false);
    defaults->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CViewSettingDlg::StoreAndClose);
    // Calls done directly, as the overridden reject would leave the dialog open.
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(defaults, &QPushButton::clicked, this, &CViewSettingDlg::TakeDefaults);
}

void CViewSettingDlg::SetColours(const std::uint8_t top[3], const std::uint8_t bottom[3], int kind) {
    // Any kind other than 2 selects the electrical pair, as in Pair and Swatch.
    std::uint8_t* pair = kind == 2 ? m_fault : m_electrical;
    for (int i = 0; i < 3; ++i) {
        pair[i] = top[i];
        pair[3 + i] = bottom[i];
    }
    Repaint();
}

void CViewSettingDlg::Repaint() {
    m_electricalSwatch->SetColorBytes(m_electrical, 6);
    m_faultSwatch->SetColorBytes(m_fault, 6);
}

void CViewSettingDlg::EditColour(int kind, bool upperHalf) {
    // Points straight into the stored pair, bytes 0 to 2 for the top colour and 3 to 5 for the
    // bottom one, so the chooser edits it in place.
    std::uint8_t* rgb = (kind == 2 ? m_fault : m_electrical) + (upperHalf ? 0 : 3);
    if (!(g_chooser ? g_chooser : ChooseWithDialog)(rgb)) return;
    Repaint();
}

void CViewSettingDlg::TakeDefaults() {
    for (int kind = 1; kind <= 2; ++kind) {
        // Both colours stay white when there is no global settings object to ask.
        unsigned top = 0xFFFFFF, bottom = 0xFFFFFF;
        if (g_pGlobalInfor) g_pGlobalInfor->GetViewColors(top, bottom, 1, kind);
        std::uint8_t* pair = kind == 2 ? m_fault : m_electrical;
        FromColorRef(top, pair);
        FromColorRef(bottom, pair + 3);
    }
    Repaint();
}

void CViewSettingDlg::StoreAndClose() {
    if (g_pGlobalInfor) {
        // Both pairs are written even if just one was edited. Without a settings object nothing is
        // stored, yet the dialog still closes as accepted.
        g_pGlobalInfor->SetViewColors(ToColorRef(m_electrical), ToColorRef(m_electrical + 3), 1);
        g_pGlobalInfor->SetViewColors(ToColorRef(m_fault), ToColorRef(m_fault + 3), 2);
    }
    done(QDialog::Accepted);
}

bool CViewSettingDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* swatch = static_cast<QWidget*>(watched);
        // In a swatch 120 pixels high, y 59 edits the top colour and y 60 the bottom one.
        const bool upper = static_cast<QMouseEvent*>(event)->position().y() < swatch->height() / 2.0;
        EditColour(watched == m_faultSwatch ? 2 : 1, upper);
        // The press is used up here and does not reach the swatch; other events take the normal
        // path below.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
