/*
 * Runs the update check on a worker thread and shows its progress and result in a dialog. Showing
 * the dialog starts Work, which passes texts to the labels through PostStatus and PostLink as
 * queued calls, since widgets may only be touched on the GUI thread. The destructor cancels the
 * check and joins the worker before any member is destroyed.
 */
#include "sharedlib/dialogs/UpgradeAppLink.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <filesystem>

namespace {

std::string Text(const char* key) { return lumo::LangText("CUPGRADEAPPLINK", key); }

// Dialog units of the template to pixels of the dialog's font.
QRect Dlu(const QWidget& dialog, int x, int y, int w, int h)
{
    // Horizontal units are quarters of the average character width and vertical ones eighths of
    // the font height. With a font 7 wide and 16 high, 186 by 94 units become 325 by 188 pixels.
    const QFontMetrics fm(dialog.font());
    const int bx = std::max(1, fm.averageCharWidth());
    const int by = std::max(1, fm.height());
    return QRect(x * bx / 4, y * by / 8, w * bx / 4, h * by / 8);
}

}  // namespace

CUpgradeAppLink::CUpgradeAppLink(std::string currentVersion, std::string downloadAddress, std::string dataFolder,
                                 QWidget* parent)
    : QDialog(parent),
      m_currentVersion(std::move(currentVersion)),
      m_downloadAddress(std::move(downloadAddress)),
      m_dataFolder(std::move(dataFolder)),
      m_check(std::make_unique<CUpdateCheck>())
{
    setWindowTitle(kt::FromCp936(Text("CAPTION")));
    setFixedSize(Dlu(*this, 0, 0, 186, 94).size());
    m_status = new QLabel(QStringLiteral("Static"), this);
    m_status->setGeometry(Dlu(*this, 17, 8, 149, 30));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_link = new QLabel(this);
    m_link->setGeometry(Dlu(*this, 17, 41, 149, 8));
    m_link->setTextFormat(Qt::RichText);
    connect(m_link, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    m_cancel = new QPushButton(kt::FromCp936(lumo::LangText("GLOBALS", "IDCANCEL")), this);
    m_cancel->setGeometry(Dlu(*this, 130, 76, 50, 14));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CUpgradeAppLink::~CUpgradeAppLink()
{
    // Cancel comes before join so the wait can be short. The join is required: the worker uses
    // this object's members, and destroying a joinable std::thread ends the program.
    m_check->Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

void CUpgradeAppLink::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    StartCheck();
}

void CUpgradeAppLink::StartCheck()
{
    // A thread stays joinable after its function returns until it is joined, so showing the dialog
    // again does not start a second check.
    if (!m_worker.joinable())
        m_worker = std::thread(&CUpgradeAppLink::Work, this);
}

QString CUpgradeAppLink::StatusText() const { return m_status->text(); }

void CUpgradeAppLink::PostStatus(const std::string& text)
{
    const QString shown = kt::FromCp936(text);
    QMetaObject::invokeMethod(this, [this, shown] { m_status->setText(shown); }, Qt::QueuedConnection);
}

void CUpgradeAppLink::PostLink()
{
    const QString label = kt::FromCp936(Text("FOUND"));
    const QString target = kt::FromCp936(m_downloadAddress);
    QMetaObject::invokeMethod(
        this,
        [this, label, target] {
            m_linkTarget = target;
            m_linkLabel = label;
            // Both texts are escaped because the label renders rich text. The two-argument arg
            // fills both places in one pass, so a "%2" inside the address is not replaced.
            m_link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), label.toHtmlEscaped()));
            m_link->update();
        },
        Qt::QueuedConnection);
}

// Runs on the worker thread: reaches the controls only through queued calls, which die with the
// dialog.
void CUpgradeAppLink::Work()
{
    PostStatus(kt::FormatText("%s\n%s %s:", {Text("CHECKING"), Text("CURVER"), m_currentVersion}));
    const CUpdateCheck::Outcome outcome = m_check->Run(m_dataFolder);
    // A check that failed because it was cancelled posts no failure text.
    if (outcome == CUpdateCheck::Outcome::Unreachable && !m_check->Cancelled()) {
        PostStatus(Text("FAILED"));
    } else if (outcome == CUpdateCheck::Outcome::Compared) {
        const int result = m_check->Comparison(m_currentVersion);
        std::string status = kt::FormatText("%s %s.\n%s %s.", {Text("CURVER"), m_currentVersion, Text("LATVER"),
                                                                m_check->NewestVersion()});
        // Result 1 adds the installed note and 0 brings up the link; any other value shows just
        // the two version numbers.
        if (result == 1)
            status += "\n" + Text("INSTALLED");
        PostStatus(status);
        if (result == 0)
            PostLink();
    }
    // Marks the end after the last update so that what a test reads is complete.
    QMetaObject::invokeMethod(this, [this] { m_finished = true; }, Qt::QueuedConnection);
}

void CheckUpdate(const char* currentVersion, const char* downloadAddress)
{
    std::error_code ec;
    // Done before the QApplication test, so the old file goes even when no dialog can be shown; a
    // failed removal is ignored.
    std::filesystem::remove(lumo::DataPath("tmp/update.ini"), ec);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;  // no widgets to show the dialog with
    CUpgradeAppLink dialog(currentVersion ? currentVersion : "", downloadAddress ? downloadAddress : "",
                           lumo::GetBaseFolder());
    dialog.exec();
}
