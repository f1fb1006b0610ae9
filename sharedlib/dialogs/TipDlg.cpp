#include "sharedlib/dialogs/TipDlg.h"

#include "platform/Codepage.h"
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

#include <ctime>
#include <sys/stat.h>

namespace {

constexpr const char* kSection = "KTCncTip";
constexpr size_t kLineMax = 999;

// The modification time as the C library's ctime writes it, without the trailing line break.
std::string ModificationText(std::FILE* stream) {
    struct stat info {};
    if (::fstat(fileno(stream), &info) != 0) return {};
    char buffer[64];
    std::tm local {};
    localtime_r(&info.st_mtime, &local);
    if (!asctime_r(&local, buffer)) return {};
    std::string text = buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

bool IsComment(const std::string& line) {
    return line.empty() || line[0] == '\t' || line[0] == '\n' || line[0] == ' ' || line[0] == ';';
}

// Fills the white background connected to the top-left corner with the colour.
void FloodFill(QImage& image, QRgb colour) {
    if (image.isNull()) return;
    const QRgb target = image.pixel(0, 0);
    if (target == colour) return;
    std::vector<QPoint> todo{{0, 0}};
    while (!todo.empty()) {
        QPoint p = todo.back();
        todo.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != target) continue;
        image.setPixel(p, colour);
        todo.insert(todo.end(), {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
    }
}

}  // namespace

std::string CTipDlg::SettingsPath() { return lumo::DataPath("general.ini"); }

CTipDlg::CTipDlg(QWidget* parent) : CLumoDialog("CTIPDLG", IDD, parent) {
    SetTemplate(231, 164);
    AddControl<QWidget>(1670, 12, 11, 207, 123)->hide();
    AddControl<QWidget>(1661, 20, 17, 20, 24)->hide();
    AddControl<QWidget>(1665, 62, 56, 150, 72)->hide();
    m_check = AddControl<QCheckBox>(1664, 12, 143, 100, 10, "IDC_STARTUP");
    m_next = AddControl<QPushButton>(1662, 113, 140, 50, 14, "IDC_NEXTTIP");
    AddControl<QPushButton>(1, 169, 140, 50, 14);
    connect(m_next, &QPushButton::clicked, this, [this] { OnNextTip(); });

    long position = 0;
    std::string stamp;
    lumo::CIniFile settings(SettingsPath());
    const bool haveSettings = settings.ReadFile();
    if (haveSettings) {
        m_bStartup = settings.GetValueI(kSection, "StartUp") == 0 ? 0 : 1;
        position = std::max(0, settings.GetValueI(kSection, "FilePos"));
        stamp = settings.GetValue(kSection, "TimeStamp");
    }

    const char* name = lumo::GetLanguageIndex() == 0 ? "help/tips.tip" : "help/Tips_enu.tip";
    m_tipPath = kt::ResolvePath(kt::JoinPath(lumo::GetLibProgramFolder(), name));
    if (!kt::PathExists(m_tipPath)) m_tipPath = kt::ResolvePath(lumo::DataPath(name));
    m_pStream = std::fopen(m_tipPath.c_str(), "rb");
    if (!m_pStream) return;

    const std::string modified = ModificationText(m_pStream);
    if (modified != stamp) {
        // A new or edited tip file starts again at its first tip.
        position = 0;
        if (haveSettings) {
            settings.SetValue(kSection, "TimeStamp", modified, true);
            settings.WriteFile();
        }
    }
    if (std::fseek(m_pStream, position > 0 ? position - 1 : 0, SEEK_SET) != 0) {
        Message("NOFILEPOS");
        return;
    }
    // The position is kept for both languages' files: one that is not the start of a line (it
    // came from the other file) moves on to the next line instead of showing half a tip.
    if (position > 0 && std::fgetc(m_pStream) != '\n') {
        std::string rest;
        while (ReadLine(rest) && rest.back() != '\n') {
        }
    }
    GetNextTipString(m_strTip);
}

CTipDlg::~CTipDlg() {
    if (!m_pStream) return;
    StoreSetting("FilePos", std::to_string(Position()));
    std::fclose(m_pStream);
}

long CTipDlg::Position() const { return m_pStream ? std::ftell(m_pStream) : 0; }

void CTipDlg::StoreSetting(const char* key, const std::string& value) {
    lumo::CIniFile settings(SettingsPath());
    if (!settings.ReadFile()) return;
    settings.SetValue(kSection, key, value, true);
    settings.WriteFile();
}

bool CTipDlg::ReadLine(std::string& line) {
    line.clear();
    int c;
    while (line.size() < kLineMax && (c = std::fgetc(m_pStream)) != EOF) {
        line.push_back(char(c));
        if (c == '\n') break;
    }
    if (line.empty()) return false;
    // Files written on Windows end their lines with CR LF.
    if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') line.erase(line.size() - 2, 1);
    return true;
}

void CTipDlg::GetNextTipString(std::string& tip) {
    if (!m_pStream) return;
    std::string line;
    bool rewound = false;
    bool readAny = false;
    for (;;) {
        if (!ReadLine(line)) {
            // At the end: from the start again, once; a file with no tip at all stops here.
            if (rewound || (std::ftell(m_pStream) == 0 && !readAny)) {
                tip = Text("NOTIPS");
                return;
            }
            if (std::fseek(m_pStream, 0, SEEK_SET) != 0) {
                Message("NOFILEPOS");
                return;
            }
            rewound = true;
            continue;
        }
        readAny = true;
        if (!IsComment(line)) {
            tip = line;
            return;
        }
    }
}

bool CTipDlg::OnInitDialog() {
    m_check->setChecked(m_bStartup != 0);
    m_next->setEnabled(m_pStream != nullptr);
    return CLumoDialog::OnInitDialog();
}

int CTipDlg::DoModal() {
    if (!m_pStream) {
        QApplication::beep();
        return 0;
    }
    lumo::RunModal(*this);
    return lumo::LastModalResult();
}

void CTipDlg::OnNextTip() {
    GetNextTipString(m_strTip);
    m_check->setChecked(m_bStartup != 0);
    update(QRect(TipArea().left(), BulbArea().top(), TipArea().right() - TipArea().left() + 1,
                 TipArea().bottom() - BulbArea().top() + 1));
}

void CTipDlg::accept() {
    m_bStartup = m_check->isChecked() ? 1 : 0;
    CLumoDialog::accept();
    StoreSetting("StartUp", std::to_string(m_bStartup));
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
    p.fillRect(QRect(QPoint(frame.left(), frame.top()), QPoint(tipArea.left() - 10 - 1, frame.bottom())), shadow);
    QImage bulb = lumo::LibraryBitmap(IDB_LIGHTBULB).toImage().convertToFormat(QImage::Format_RGB32);
    FloodFill(bulb, shadow.rgb());
    p.drawImage(bulbArea.topLeft(), bulb);
    p.setPen(shadow);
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

    p.fillRect(tipArea, window);
    QFont body(CDlgFontChanger::FreeFaceFor("Arial"));
    body.setPixelSize(16);
    p.setFont(body);
    p.drawText(tipArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kt::FromCp936(m_strTip));
}
