// Make Report: the exercise's page with the view's picture beside it.
#include "state/OutputPanel.h"
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/MachiningReportPage.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageTexts.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "sharedlib/core/LumoSetup.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"

#include <QFileDialog>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

std::string FileText(const char* key) { return GetMainLangText("FILE", key); }

std::string ChooseReportName(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(kt::FromCp936(FileText("REPORTFILE")) + " (*.htm)");
    dialog.setDefaultSuffix("htm");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

// The blank as the workpiece reports it: diameter and length of a round one, length, width and
// height of a rectangular one, then its material.
std::string WorkpieceHtml(const CMillingWorkpiece& w) {
    std::string html;
    w.AppendReportText(html);
    return html;
}

std::string OutputHtml() {
    std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
    for (const CEkcncError& e : g_OutputMessages.Snapshot())
        html += "<tr><td>" + std::to_string(e.GetNumber()) + "</td><td>" + EscapeHtml(e.GetTime()) + "</td><td>" +
                EscapeHtml(e.GetText()) + "</td></tr>\n";
    return html + "</table>";
}

}  // namespace

void CLumoMillingView::OnMakeReport() {
    const std::string path = m_reportChooser ? m_reportChooser() : ChooseReportName(this);
    if (path.empty()) return;
    const std::filesystem::path page(path);
    const bool sectionShown = m_sectionDialog && m_sectionDialog->isVisible();
    if (sectionShown) {
        m_sectionDialog->hide();
        repaint();
    }
    MachiningReportContent content;
    if (IProgramBuffer* buffer = GetProgramBuffer()) content.programText = buffer->GetText();
    if (m_document) content.workpieceHtml = WorkpieceHtml(m_document->GetWorkpiece());
    // Both views of the output window when it exists.
    if (IOutputPanel* panel = GetOutputPanel()) panel->BuildHtmlFragment(content.outputHtml);
    else content.outputHtml = OutputHtml();
    content.fileTitle = page.stem().string();
    content.width = width(), content.height = height();
    // A missing picture leaves the page with a broken one; the page itself must not be lost.
    WriteSnapshot(ReportPicturePath(path));
    if (sectionShown) {
        m_sectionDialog->show();
        setFocus();
    }
    const MachiningReportTexts texts{GetClientProductName(), FileText("REPORT"), FileText("CREATETIME"),
                                     FileText("WPINF"),       FileText("NCCODE"), FileText("MACVIEW"),
                                     FileText("OUTINF"),      GetMainLangText("GLOBALINFOR", "COMPANY")};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string text = BuildReportPage(texts, content, local);
    // Written beside the page and renamed, so that a failed write leaves no half page.
    const std::filesystem::path temp = page.string() + ".tmp";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        written = out && (out << text) && (out.close(), !out.fail());
    }
    std::error_code error;
    if (written) std::filesystem::rename(temp, page, error);
    if (!written || error) {
        std::filesystem::remove(temp, error);
        kt::MessageBox(FileText("SAVEFILEFAIL") + " " + path, {}, kt::MB_OK | kt::MB_ICONWARNING);
        return;
    }
    if (kt::MessageBox(FileText("BROWSE"), {}, kt::MB_YESNO | kt::MB_ICONQUESTION) != kt::IDYES) return;
    // The page opens in the program's own HTML window: a machine without a browser shows it too.
    if (m_reportOpener)
        m_reportOpener(path);
    else
        lumo::ShellOpen(path);
}
