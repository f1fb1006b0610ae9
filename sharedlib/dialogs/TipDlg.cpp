/*
 * Shows one tip at a time and remembers the place in the tip file between runs. Both constructors
 * pick a settings file and a tip file and then call Load, which creates the controls, restores the
 * settings and reads the first tip into m_strTip. Next replaces that text and repaints, accept()
 * stores the start-up choice, and the destructor stores the file position. With m_ownProfile set,
 * the captions and ids come from m_source and the stored start-up flag has the opposite sense. The
 * heading, bulb and tip are not controls: paintEvent draws them over the areas of three hidden
 * widgets.
 */
#include "sharedlib/dialogs/TipDlg.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/Colors.h"
#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ModuleState.h"
#include "ui/DlgFontChanger.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <vector>

namespace {

constexpr const char* kSection = "KTCncTip";

// Fills the white background connected to the top-left corner with the colour.
void FloodFill(QImage& image, QRgb colour) {
    if (image.isNull()) return;
    const QRgb target = image.pixel(0, 0);
    // Without this the fill would never end, because painted pixels would still match the target.
    if (target == colour) return;
    std::vector<QPoint> todo{{0, 0}};
    while (!todo.empty()) {
        QPoint p = todo.back();
        todo.pop_back();
        // Points are checked when taken out, not when put in, so neighbours outside the image or
        // queued twice are simply dropped. Only the four direct neighbours are followed, so the
        // fill does not slip through diagonal gaps in an outline.
        if (!image.rect().contains(p) || image.pixel(p) != target) continue;
        image.setPixel(p, colour);
        todo.insert(todo.end(), {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
    }
}

}  // namespace

std::string CTipDlg::SettingsPath() { return lumo::DataPath("general.ini"); }

CTipDlg::CTipDlg(QWidget* parent) : CLumoDialog("CTIPDLG", IDD, parent), m_settingsPath(SettingsPath()) {
    const char* name = lumo::GetLanguageIndex() == 0 ? "help/tips.tip" : "help/Tips_enu.tip";
    std::string tipPath = kt::ResolvePath(kt::JoinPath(lumo::GetLibProgramFolder(), name));
    // The path in the data folder is used even when nothing exists there; Load then finds that the
    // file does not open.
    if (!kt::PathExists(tipPath)) tipPath = kt::ResolvePath(lumo::DataPath(name));
    Load(tipPath);
}

CTipDlg::CTipDlg(const Source& source, QWidget* parent)
    : CLumoDialog("CTIPDLG", IDD, parent), m_settingsPath(source.settingsPath), m_ownProfile(true), m_source(source) {
    Load(source.tipPath);
}

void CTipDlg::Load(const std::string& tipPath) {
    SetTemplate(231, 164);
    // Never shown: these three only carry the template's rectangles for FrameArea, BulbArea and
    // TipArea, which use them without a null check.
    AddControl<QWidget>(1670, 12, 11, 207, 123)->hide();
    AddControl<QWidget>(1661, 20, 17, 20, 24)->hide();
    AddControl<QWidget>(1665, 62, 56, 150, 72)->hide();
    m_check = AddControl<QCheckBox>(m_source.startupId, 12, 143, 100, 10, "IDC_STARTUP");
    m_next = AddControl<QPushButton>(m_source.nextId, 113, 140, 50, 14, "IDC_NEXTTIP");
    AddControl<QPushButton>(1, 169, 140, 50, 14);
    connect(m_next, &QPushButton::clicked, this, [this] { OnNextTip(); });

    long position = 0;
    std::string stamp;
    lumo::CIniFile settings(m_settingsPath);
    // ReadFile stands first so that it runs for an own profile too. Such a profile counts as
    // present even when unreadable, which lets the first write create it.
    const bool haveSettings = settings.ReadFile() || m_ownProfile;
    if (haveSettings) {
        // The sibling's profile keeps it inverted: 0, or nothing yet, shows tips at start-up.
        const int startUp = settings.GetValueI(kSection, "StartUp");
        // An own profile maps 0 to 1 and 1 to 0; the general one keeps 0 as 0 and takes any other
        // value as 1. Without settings the member's default of 1 stays.
        m_bStartup = m_ownProfile ? (startUp <= 0 ? 1 : 0) : (startUp == 0 ? 0 : 1);
        position = std::max(0, settings.GetValueI(kSection, "FilePos"));
        stamp = settings.GetValue(kSection, "TimeStamp");
    }

    m_tipPath = tipPath;
    // With no open file the Next button is disabled, DoModal only beeps and the destructor leaves
    // the stored position alone.
    if (!m_file.Open(m_tipPath)) {
        m_strTip = m_source.missingFileTip;
        return;
    }

    const std::string modified = m_file.ModificationText();
    // The times are compared as text, so any difference counts as a change, including an older
    // file put in place.
    if (modified != stamp) {
        // A new or edited tip file starts again at its first tip.
        position = 0;
        if (haveSettings) {
            settings.SetValue(kSection, "TimeStamp", modified, true);
            settings.WriteFile();
        }
    }
    if (!m_file.SeekTo(position)) {
        TroubleReading();
        return;
    }
    GetNextTipString(m_strTip);
}

CTipDlg::~CTipDlg() {
    // Without a tip file the position would read as 0 and overwrite the stored one.
    if (!m_file.IsOpen()) return;
    StoreSetting("FilePos", std::to_string(Position()));
}

long CTipDlg::Position() const { return m_file.Position(); }

void CTipDlg::StoreSetting(const char* key, const std::string& value) const {
    lumo::CIniFile settings(m_settingsPath);
    // The file is read afresh before each write, so values stored since Load are kept.
    if (!settings.ReadFile() && !m_ownProfile) return;
    settings.SetValue(kSection, key, value, true);
    settings.WriteFile();
}

void CTipDlg::GetNextTipString(std::string& tip) {
    switch (m_file.ReadNextTip(tip)) {
        case CTipFile::Result::Tip: break;
        case CTipFile::Result::NoTips: tip = Text("NOTIPS"); break;
        // The tip text stays as it was when the file cannot be rewound.
        case CTipFile::Result::SeekFailed: TroubleReading(); break;
    }
}

void CTipDlg::TroubleReading() {
    if (m_source.troubleReading.empty())
        Message("NOFILEPOS");
    else
        kt::MessageBox(m_source.troubleReading, {}, kt::MB_OK | kt::MB_ICONWARNING);
}

bool CTipDlg::OnInitDialog() {
    m_check->setChecked(m_bStartup != 0);
    m_next->setEnabled(m_file.IsOpen());
    const bool done = CLumoDialog::OnInitDialog();
    // Done after the base class has set up the dialog, so the source's own captions are the ones
    // that remain.
    if (m_ownProfile) {
        setWindowTitle(m_source.caption);
        m_check->setText(m_source.startupCheck);
        m_next->setText(m_source.nextButton);
        if (auto* close = GetDlgItem(1)) static_cast<QPushButton*>(close)->setText(m_source.closeButton);
    }
    return done;
}

int CTipDlg::DoModal() {
    if (!m_file.IsOpen()) {
        QApplication::beep();
        return 0;
    }
    lumo::RunModal(*this);
    return lumo::LastModalResult();
}

void CTipDlg::OnNextTip() {
    GetNextTipString(m_strTip);
    // Shows the stored choice again; a tick changed by the user enters m_bStartup only in
    // accept().
    m_check->setChecked(m_bStartup != 0);
    // QRect::right() and bottom() are the last pixels inside, hence the + 1: left 100 and right
    // 299 give a width of 200. The area starts at the bulb's top, so the heading is repainted too.
    update(QRect(TipArea().left(), BulbArea().top(), TipArea().right() - TipArea().left() + 1,
                 TipArea().bottom() - BulbArea().top() + 1));
}

void CTipDlg::accept() {
    // Kept as exactly 0 or 1, which the inversion by 1 - m_bStartup below relies on.
    m_bStartup = m_check->isChecked() ? 1 : 0;
    CLumoDialog::accept();
    // The sibling's profile keeps it inverted.
    StoreSetting("StartUp", std::to_string(m_ownProfile ? 1 - m_bStartup : m_bStartup));
}

QRect CTipDlg::FrameArea() const { return GetDlgItem(1670)->geometry(); }
QRect CTipDlg::BulbArea() const { return GetDlgItem(1661)->geometry(); }
QRect CTipDlg::TipArea() const { return GetDlgItem(1665)->geometry(); }

void CTipDlg::paintEvent(QPaintEvent* event) {
    CLumoDialog::paintEvent(event);
    QPainter p(this);
    const QColor window = kt::ToQColor(kt::SystemColor(QPalette::Base));
    const QColor shadow = kt::ToQColor(kt::SystemColor(QPalette::Dark));
    const QRect frame = FrameArea(), bulbArea = BulbArea(), tipArea = TipArea();
    p.fillRect(frame, window);
    // This QRect form includes its last corner, so the dark strip ends 11 pixels before the tip's
    // left edge and 10 light pixels remain: with the tip at x 100 it ends at x 89.
    p.fillRect(QRect(QPoint(frame.left(), frame.top()), QPoint(tipArea.left() - 10 - 1, frame.bottom())), shadow);
    // RGB32 pixels read back fully opaque, as shadow.rgb() is, so FloodFill can compare whole
    // values.
    QImage bulb = lumo::LibraryBitmap(IDB_LIGHTBULB).toImage().convertToFormat(QImage::Format_RGB32);
    FloodFill(bulb, shadow.rgb());
    p.drawImage(bulbArea.topLeft(), bulb);
    p.setPen(shadow);
    // The line follows the bulb's real height; with no bitmap the height is 0 and it lies 6 pixels
    // below the bulb area's top.
    const int lineY = bulbArea.top() + bulb.height() + 6;
    p.drawLine(frame.left(), lineY, frame.right(), lineY);

    QFont heading(CDlgFontChanger::FreeFaceFor("Times"));
    heading.setStyleHint(QFont::Serif);
    heading.setPixelSize(22);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(kt::ToQColor(kt::SystemColor(QPalette::WindowText)));
    p.drawText(QRect(QPoint(tipArea.left(), bulbArea.top()), tipArea.bottomRight()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               Caption("NAME"));

    // Clears the tip area after the heading, whose rectangle reaches down into it, so the text
    // starts on a plain ground.
    p.fillRect(tipArea, window);
    QFont body(CDlgFontChanger::FreeFaceFor("Arial"));
    body.setPixelSize(16);
    p.setFont(body);
    p.drawText(tipArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kt::FromCp936(m_strTip));
}
