/*
 * Extends Qt's own file dialog by three panes: an icon list, a text pane and a message line. A
 * changed selection goes to OnFileNameChange, which picks a previewer by the end of the path; the
 * previewer fills the list or the text, or shows an open error and returns false. After a success
 * OnTypeChange decides by the chosen filter, not by the file, which pane is visible.
 */
#include "ui/OpenFileDialog.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WidgetMessageBox.h"
#include "ui/MillingServices.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

// One line for a preview, its end dropped and cut at kPreviewLineBytes: a huge file of one line
// (a picture or a dump picked by mistake) would otherwise be laid out whole, which the text
// layout does not survive. False at the end of the file.
bool ReadPreviewLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    int c = buffer->sbumpc();
    // A last line without a line end still counts, and a file ending in one gives no extra empty
    // line.
    if (c == std::char_traits<char>::eof()) return false;
    while (c != std::char_traits<char>::eof() && c != '\n') {
        line.push_back(char(c));
        if (line.size() == size_t(COpenFileDialog::kPreviewLineBytes)) {
            // Skips the rest of the line, so the next call starts at the following one.
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            break;
        }
        c = buffer->sbumpc();
    }
    return true;
}

std::string Lang(const char* key) { return g_LangMain.GetValueNoMark("OPENFILE", key); }

// Three 32 x 32 icons side by side: program, tool, workpiece.
QImage MakeIcons() {
    QImage image(96, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const char* labels[3] = {"CNC", "CT", "WP"};
    const QColor colours[3] = {QColor(0, 90, 170), QColor(170, 90, 0), QColor(0, 130, 60)};
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < 3; ++i) {
        QRect r(i * 32 + 2, 2, 28, 28);
        p.setPen(colours[i]);
        p.setBrush(colours[i].lighter(180));
        p.drawRoundedRect(r, 4, 4);
        p.drawText(r, Qt::AlignCenter, labels[i]);
    }
    return image;
}

// "Text|*.a;*.b|Text|*.c||" -> "Text (*.a *.b)", ...
QStringList ToNameFilters(const QString& filter) {
    QStringList parts = filter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The closing bars split into two empty parts, which end the list.
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Labels usually name their patterns already ("Project (*.pj)"): shown once, as the
        // toolkit reads them from the last brackets.
        QString label = parts[i].trimmed();
        if (label.endsWith(')')) {
            // The label "Project (*.pj)" is cut to "Project" before its pattern is appended again
            // below.
            const int open = label.lastIndexOf('(');
            if (open >= 0) label = label.left(open).trimmed();
        }
        filters << label + " (" + patterns + ")";
    }
    return filters;
}

// Builds a little-endian value byte by byte, whatever the host's byte order or the alignment of p:
// the bytes 25, 0, 0, 0 give 25. The casts to uint8_t keep bytes above 127 from spreading their
// sign over the higher bits.
std::int32_t Int32At(const char* p) {
    std::uint32_t v = std::uint8_t(p[0]) | std::uint32_t(std::uint8_t(p[1])) << 8 |
                      std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
    return std::int32_t(v);
}

}  // namespace

COpenFileDialog::COpenFileDialog(bool open, const QString& defaultExt, const QString& fileName, unsigned flags,
                                 const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
    kt::OwnDialog(*this, parent);
    // The panes need this: the grid layout they join belongs to Qt's own dialog, not to the
    // desktop's.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, !(flags & 2));  // 2: ask before overwriting
    if (!defaultExt.isEmpty()) setDefaultSuffix(defaultExt);
    m_filters = ToNameFilters(filter);
    if (!m_filters.isEmpty()) setNameFilters(m_filters);
    // Counts bars, not filters: "A|*.a|B|*.b||" holds 5, the least for which OnTypeChange picks
    // the pane by filter.
    m_maxCustFilter = int(filter.count('|'));
    if (!fileName.isEmpty()) selectFile(fileName);

    auto& registry = kt::ResourceRegistry::Instance();
    // A bitmap already registered under this id is kept, be it another picture or the one from an
    // earlier dialog.
    if (!registry.Has(kt::ResourceKind::Bitmap, IDB_ICONS)) registry.Register(kt::ResourceKind::Bitmap, IDB_ICONS, MakeIcons);

    m_messagePane = new QLabel(QString::fromUtf8("无信息"), this);
    m_summary = new QListWidget(this);
    m_summary->setViewMode(QListView::IconMode);
    m_summary->setIconSize(QSize(32, 32));
    m_textPane = new QPlainTextEdit(this);
    m_textPane->setReadOnly(true);
    m_textPane->setMinimumHeight(120);
    m_summary->setMinimumHeight(120);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(m_messagePane, row, 0, 1, grid->columnCount());
        grid->addWidget(m_summary, row + 1, 0, 1, grid->columnCount());
        grid->addWidget(m_textPane, row + 2, 0, 1, grid->columnCount());
    }
    // Icon list: white is transparent.
    QImage strip = kt::LoadBitmapImage(IDB_ICONS);
    if (!strip.isNull()) {
        QImage masked = strip.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y)
            for (int x = 0; x < masked.width(); ++x)
                if ((masked.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) masked.setPixel(x, y, 0);
        // Cuts the strip into 32-pixel squares: a width of 96 gives the icons 0 to 2 that
        // PreviewProject refers to.
        for (int i = 0; i * 32 < masked.width(); ++i)
            m_icons.push_back(QIcon(QPixmap::fromImage(masked.copy(i * 32, 0, 32, 32))));
    }
    ShowPanes(true, false, false);

    // Connected last, since both handlers use the panes created above.
    connect(this, &QFileDialog::currentChanged, this, &COpenFileDialog::OnFileNameChange);
    connect(this, &QFileDialog::filterSelected, this, [this](const QString&) { OnTypeChange(); });
}

QString COpenFileDialog::GetPathName() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void COpenFileDialog::ShowPanes(bool list, bool text, bool message) {
    m_summary->setVisible(list);
    m_textPane->setVisible(text);
    m_messagePane->setVisible(message);
}

// m_previewText keeps the CP936 bytes with CR LF; the pane gets a converted copy without CR.
void COpenFileDialog::SetPreviewText(std::string text) {
    m_previewText = std::move(text);
    QString shown = kt::FromCp936(m_previewText);
    shown.remove('\r');
    m_textPane->setPlainText(shown);
}

// The previewers return false after this, so that OnTypeChange does not run and clear the message
// at once.
void COpenFileDialog::ShowOpenError(const QString& path) {
    m_messagePane->setText(kt::FromCp936(kt::FormatText(Lang("ERROR1"), {kt::ToCp936(path)})));
    m_summary->setVisible(false);
    m_textPane->setVisible(false);
    m_messagePane->setVisible(true);
}

void COpenFileDialog::OnFileNameChange(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        m_summary->clear();
        SetPreviewText({});
        return;
    }
    // Three characters hold a two-letter extension with its dot but a three-letter one without:
    // "a.nc" gives ".nc", "a.MPF" gives "mpf". Other endings leave the panes as they were.
    const QString end = path.right(3).toLower();
    bool previewed = false;
    if (end == ".pj")
        previewed = PreviewProject(path);
    else if (end == ".nc" || end == "cnc" || end == "txt" || end == "mpf" || end == "spf")
        previewed = PreviewProgram(path);
    else if (end == ".ct")
        previewed = PreviewTools(path);
    else if (end == ".wp")
        previewed = PreviewWorkpiece(path);
    else if (end == ".fx")
        previewed = PreviewFixture(path);
    if (previewed) OnTypeChange();
}

bool COpenFileDialog::PreviewProject(const QString& path) {
    m_summary->clear();
    std::ifstream in(path.toStdString(), std::ios::binary);
    if (!in) return true;
    // The project's lines take the program, workpiece and tool icons in turn, while the strip is
    // ordered program, tool, workpiece. An empty line still counts, so the third line keeps icon 1
    // when the second is empty.
    static const int icons[3] = {0, 2, 1};
    std::string line;
    for (int i = 0; i < 3 && ReadPreviewLine(in, line); ++i) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto* item = new QListWidgetItem(kt::FromCp936(line), m_summary);
        if (size_t(icons[i]) < m_icons.size()) item->setIcon(m_icons[size_t(icons[i])]);
        item->setData(Qt::UserRole, icons[i]);
    }
    return true;
}

bool COpenFileDialog::PreviewProgram(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    if (!in) {
        ShowOpenError(path);
        return false;
    }
    std::string text, line;
    int lines = 0;
    while (ReadPreviewLine(in, line)) {
        // Tested after a successful read, so the dots appear only if a line beyond the 300th
        // exists; a program of exactly 300 lines ends without them.
        if (lines == kProgramLines) {
            text += "......\r\n......";
            break;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line + "\r\n";
        ++lines;
    }
    SetPreviewText(std::move(text));
    return true;
}

bool COpenFileDialog::PreviewTools(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    if (!in) {
        ShowOpenError(path);
        return false;
    }
    // The last of the 13 or 25 records is listed in the spindle's format, without a number. A
    // shorter file just ends the list early.
    const int count = CMillingServices::Get().GetMillingMachineType() == 1 ? 13 : 25;
    const std::string lineFormat = Lang("LINECODE1"), spindleFormat = Lang("LINESPDL");
    std::string text;
    char record[kToolRecordSize];
    for (int i = 0; i < count; ++i) {
        if (!in.read(record, kToolRecordSize)) break;
        const std::int32_t a = Int32At(record), b = Int32At(record + 4);
        // A record with a negative second number is left out, yet the numbering runs on: if the
        // second record is skipped, the third is still shown as 3.
        if (b < 0) continue;
        const char* nameStart = record + 8;
        // A name that fills its 64 bytes has no terminating zero, so the search for one is
        // bounded.
        const std::string name(nameStart, strnlen(nameStart, 64));
        if (i == count - 1)
            text += kt::FormatText(spindleFormat, {name, int(b), int(a)});
        else
            text += kt::FormatText(lineFormat, {i + 1, name, int(b), int(a)});
        text += "\r\n";
    }
    SetPreviewText(std::move(text));
    return true;
}

bool COpenFileDialog::PreviewWorkpiece(const QString& path) {
    CMillingServices::WorkpieceInfo info;
    // The default services return false here, so until the simulation is installed a workpiece
    // shows the open error; the same goes for PreviewFixture.
    if (!CMillingServices::Get().ReadWorkpieceFileInfo(kt::ToCp936(path), info)) {
        ShowOpenError(path);
        return false;
    }
    SetPreviewText(kt::FormatText(Lang("LINEWKLENWIDHEIMATERAL"), {info.length, info.width, info.height, info.material}));
    return true;
}

bool COpenFileDialog::PreviewFixture(const QString& path) {
    std::string description;
    if (!CMillingServices::Get().ReadFixtureFileInfo(kt::ToCp936(path), description)) {
        ShowOpenError(path);
        return false;
    }
    SetPreviewText(std::move(description));
    return true;
}

void COpenFileDialog::OnTypeChange() {
    const int index = m_filters.indexOf(selectedNameFilter());
    // An unknown filter counts as the first one.
    m_filterIndex = index < 0 ? 1 : index + 1;
    m_messagePane->clear();
    if (m_maxCustFilter < 5) {
        ShowPanes(false, true, false);
        return;
    }
    // From 5 bars on, the first filter shows the list, the second to fifth the text, and a later
    // one the tip.
    if (m_filterIndex == 1)
        ShowPanes(true, false, false);
    else if (m_filterIndex >= 2 && m_filterIndex <= 5)
        ShowPanes(false, true, false);
    else {
        ShowPanes(false, false, true);
        m_messagePane->setText(kt::FromCp936(Lang("TIP")));
    }
}
