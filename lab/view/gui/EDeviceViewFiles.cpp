// The lab view's file commands: a new lab, open, save in the mode's file kind, save as a lab
// template, load a cabinet layout and the tool bar's upload.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/LabShell.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/WidgetMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

#include <filesystem>

namespace {

using LabCommandRules::tag_FileFilter;

std::string FileText(const char* key) { return g_LangMain.GetValueNoMark("FILE", key); }

// The program's own folder holds its exercises and templates, which the next student opens too:
// a lab from there is never written back without the user naming the file.
bool InProgramFolder(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string program = GetAppDirectory();
    if (program.empty() || path.empty()) return false;
    const auto within = [](const fs::path& file, const fs::path& folder) {
        const fs::path relative = file.lexically_relative(folder);
        return !relative.empty() && *relative.begin() != "..";
    };
    std::error_code ec;
    const fs::path file = fs::absolute(kt::ResolvePath(path), ec).lexically_normal();
    const fs::path folder = fs::absolute(program, ec).lexically_normal();
    if (within(file, folder)) return true;
    // The same folder reached through a link.
    const fs::path realFile = fs::weakly_canonical(file, ec);
    if (ec) return false;
    const fs::path realFolder = fs::weakly_canonical(folder, ec);
    return !ec && within(realFile, realFolder);
}

// Where a student's labs go when the dialog would start in the program's folder.
QString UserLabFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

std::string ChooseWithDialog(bool save, const std::vector<tag_FileFilter>& filters) {
    QStringList entries;
    for (const tag_FileFilter& f : filters)
        entries << kt::FromCp936(FileText(f.key.c_str())) + QStringLiteral(" (*.%1)").arg(QString::fromStdString(f.extension));
    QFileDialog dialog(nullptr, {}, {}, entries.join(QStringLiteral(";;")));
    kt::OwnDialog(dialog, nullptr);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name typed without its extension is taken; the command appends the extension.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (save && InProgramFolder(dialog.directory().absolutePath().toStdString())) dialog.setDirectory(UserLabFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

CEDeviceView::FileChooser& Chooser() {
    static CEDeviceView::FileChooser chooser;
    return chooser;
}

std::string Choose(bool save, const std::vector<tag_FileFilter>& filters) {
    return Chooser() ? Chooser()(save, filters) : ChooseWithDialog(save, filters);
}

}  // namespace

void CEDeviceView::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

bool CEDeviceView::OnFileCommand(int id) {
    switch (id) {
    case 9005:
    case 4442:
        // The lab shown goes only when it is saved or the user gives it up.
        if (AskSaveChanges()) OpenLab();
        return true;
    case 30114: SaveLab(0); return true;
    case 30146: SaveLab(1); return true;
    case 4443: SaveLab(CLabShell::Get().IsExamScreen() ? 0 : 1); return true;
    case 4441:
        if (AskSaveChanges()) NewLab();
        return true;
    case 30175: {
        const std::string chosen = Choose(false, {{"LAYOUTFILE", "lot"}});
        if (chosen.empty()) return true;
        MakeGLCurrent();
        if (!m_model.LoadLayoutFile(LabCommandRules::ForceExtension(chosen, ".lot")))
            ShowMessage(FileText("OPENLAYOUTFILE"), "", kt::MB_OK);
        Redraw();
        return true;
    }
    case 4444: {
        const tag_LabCommandContext c = CommandContext();
        if (!c.examScreen || !(c.networkMode || c.webLaunch)) return true;
        if (c.userType == 1) {
            if (c.labVariant == 1)
                ShowMessage(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "UPLOADMODEERR"), "", kt::MB_OK);
            else
                m_model.UploadFaultTemplate();
        } else if (c.exerciseMode) {
            m_model.UploadFaultFile();
        } else {
            ShowMessage(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "CANNOTUPLOAD"), "", kt::MB_OK);
        }
        return true;
    }
    default: return false;
    }
}

bool CEDeviceView::OpenLab() {
    const CLabShell& shell = CLabShell::Get();
    const bool exam = shell.IsExamScreen();
    const std::string path = Choose(false, LabCommandRules::OpenFilters(exam));
    if (path.empty()) {
        QDir::setCurrent(QString::fromStdString(GetAppDirectory()));
        return false;
    }
    const LabCommandRules::tag_OpenPlan plan = LabCommandRules::PlanOpen(path, exam);
    const int mode = shell.GetDocumentMode();
    if (plan.documentMode >= 0) shell.SetDocumentMode(plan.documentMode);
    if (!LoadLabFile(path, plan.packed ? 1 : 0)) {
        // The lab shown stays, and so does the mode it was shown in.
        shell.SetDocumentMode(mode);
        return false;
    }
    // A packed file is unpacked and loaded later: the lab shown then has no file of its own.
    if (!plan.packed && !InProgramFolder(path)) m_labPath = path;
    if (plan.packed) m_delayedLoadAsked = true;
    if (CEDeviceFrame* frame = CEDeviceFrame::GetActive()) frame->EndExercise();
    return true;
}

bool CEDeviceView::SaveLab(int asTemplate) {
    const tag_LabCommandContext c = CommandContext();
    const std::vector<LabCommandRules::tag_FileFilter> filters =
        asTemplate ? std::vector<LabCommandRules::tag_FileFilter>{{"LINKFILE", "ltl"}} : LabCommandRules::SaveFilters(c);
    const auto forced = [&](const std::string& name) {
        return asTemplate ? LabCommandRules::ForceExtension(name, ".ltl") : LabCommandRules::ForceSaveExtension(name, c);
    };
    // The lab's own file, when it is of the kind this save writes, is written again.
    std::string path = !m_labPath.empty() && forced(m_labPath) == m_labPath ? m_labPath : std::string();
    if (path.empty()) {
        const std::string chosen = Choose(true, filters);
        if (chosen.empty()) return false;
        path = forced(chosen);
    }
    if (!m_model.SaveModel(path)) {
        ShowMessage(FileText("SAVEFAIL"), "", kt::MB_OK);
        return false;
    }
    m_labPath = InProgramFolder(path) ? std::string() : path;
    return true;
}

bool CEDeviceView::AskSaveChanges() {
    if (!m_model.IsModified()) return true;
    const int answer = ShowMessage(FileText("FILEMODIFY"), "", kt::MB_YESNOCANCEL | kt::MB_ICONINFORMATION);
    if (answer == kt::IDNO) return true;
    if (answer != kt::IDYES) return false;
    // Nothing is thrown away unless it was saved.
    return SaveLab(CLabShell::Get().IsExamScreen() ? 0 : 1);
}

bool CEDeviceView::KeepChangedLab(std::string& keptPath) {
    namespace fs = std::filesystem;
    keptPath.clear();
    if (!m_model.IsModified()) return true;
    const tag_LabCommandContext c = CommandContext();
    const std::string extension = c.examScreen ? LabCommandRules::ForceSaveExtension("", c) : std::string(".ltl");
    const fs::path own = m_labPath.empty() ? fs::path() : fs::path(kt::ResolvePath(m_labPath));
    const fs::path folder = own.empty() ? fs::path(UserLabFolder().toStdString()) : own.parent_path();
    const std::string stem = (own.empty() ? std::string("lab") : own.stem().string()) + "-kept-" +
                             QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    std::error_code ec;
    fs::path path = folder / (stem + extension);
    for (int n = 2; fs::exists(path, ec); ++n) path = folder / (stem + "-" + std::to_string(n) + extension);
    if (!m_model.SaveModel(path.string())) return false;
    keptPath = path.string();
    return true;
}

void CEDeviceView::NewLab() {
    HideAllTips();
    m_labPath.clear();
    m_timers.StopLabTimers();
    m_timers.KillHoverTimer();
    m_timers.StopDeviceTimers();
    MakeGLCurrent();
    m_model.DeleteLayout();
    m_model.LoadComponentLibrary();
    m_probeMode = 0;
    Redraw();
    // An empty lab belongs to no exercise: its title, guide page and pressed button go with it.
    if (CEDeviceFrame* frame = CEDeviceFrame::GetActive()) frame->EndExercise();
}
