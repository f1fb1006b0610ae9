#include "app/startup/gui/LumoApp.h"

#include "app/commands/ProjectFile.h"
#include "app/documents/LabTemplateLoader.h"
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/documents/gui/MachiningServices.h"
#include "app/documents/gui/MultiDocTemplate.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/MainFrame.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/StartupChoices.h"
#include "app/startup/gui/WelcomePageSlot.h"
#include "common/AppGlobals.h"
#include "models3d/SelTool.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/OpenFileDialog.h"
#include "ui/SaveSelectDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace {

MachiningFileState& Files() {
    static MachiningFileState none;
    MachiningFileState* files = GetMachiningFileState();
    return files ? *files : none;
}

void ClearFileFlags(MachiningFileState& f) {
    f.projectLoaded = f.ncLoaded = f.workpieceLoaded = f.toolLoaded = f.fixtureLoaded = 0;
    f.projectToSave = f.ncToSave = f.workpieceToSave = f.toolToSave = f.fixtureToSave = 0;
}

bool FileExists(const std::string& path) { return !path.empty() && kt::PathExists(path); }

void BackToProgramFolder() {
    const std::string folder = GetAppDirectory();
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        // Nothing relies on the current folder; paths are joined on the program folder.
    }
}

CLumoCFLBuffer* MainProgramBuffer() {
    CShellGlobals* globals = CShellGlobals::Instance();
    return globals ? globals->GetAs<CLumoCFLBuffer>(ShellGlobal::ProgramBuffer) : nullptr;
}

std::string FileText(const char* key) { return GetMainLangText("FILE", key); }

class WaitCursor {
public:
    WaitCursor() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
    }
};

}  // namespace

std::string CLumoApp::WorkFilePath() { return kt::JoinPath(GetAppDirectory(), "temp.tmp"); }

void CLumoApp::SetFileChooser(std::function<std::string(bool save)> chooser) {
    m_chooser = std::move(chooser);
    // The members' saving asks the same chooser while one is set.
    if (m_chooser)
        CMachiningServices::SetSaveChooser([this](const std::string&, const std::string&, const std::string&) {
            return m_chooser ? m_chooser(true) : std::string();
        });
    else
        CMachiningServices::SetSaveChooser({});
}

void CLumoApp::ReportFileProblem(const char* key) { ReportFileText(FileText(key)); }

void CLumoApp::ReportFileText(const std::string& text) {
    AddOutputMessage(text, 1);
    kt::MessageBox(text);
}

void CLumoApp::SetMainTitle() {
    if (!m_mainFrame) return;
    m_mainFrame->setWindowTitle(kt::FromCp936(PrefixedCaption("KTCNC", GetClientProductName())));
}

void CLumoApp::OnFileNew() {
    // The shipped magazine (the demonstration project's tool file): the T numbers the shipped
    // programs call hold their library tools from the start, with no project opened. Without it,
    // an empty one.
    if (!LoadSelTool(kt::JoinPath(GetAppDirectory(), "nc", "demo.ct"))) ReplaceSelTool();
    MachiningFileState& files = Files();
    if (!files.ncLoaded) {
        const std::string work = WorkFilePath();
        {
            std::ofstream truncate(work, std::ios::trunc | std::ios::binary);
            if (!truncate) return;
        }
        auto open = [&](CMultiDocTemplate* tmpl, const char* title) -> CDocument* {
            if (!tmpl) return nullptr;
            CDocument* document = tmpl->OpenDocumentFile(work, false, m_mainFrame.get());
            if (!document) return nullptr;
            document->SetTitle(title);
            if (QMdiSubWindow* frame = tmpl->Frame(document)) frame->setWindowTitle(title);
            return document;
        };
        if (!m_labFrame)
            if (CDocument* lab = open(m_labTemplate, "EDevice View")) {
                m_labFrame = m_labTemplate->Frame(lab);
                m_labView = m_labTemplate->FirstView(lab);
                CChildFrame::SetLabFrame(m_labFrame);
            }
        if (!m_modelViewFrame)
            if (CDocument* model = open(m_modelViewTemplate, "Model View")) m_modelViewFrame = m_modelViewTemplate->Frame(model);
        // The assembly lab's GL view is made with the other standing views, before the main
        // window first shows: made later, under the welcome page, it would not reach the screen.
        AssemblyFrame();
        IWelcomePage* welcome = GetWelcomePage();
        if (!m_welcomeFrame && welcome)
            if (CDocument* page = open(m_welcomeTemplate, "Welcome")) {
                m_welcomeFrame = m_welcomeTemplate->Frame(page);
                m_welcomeView = m_welcomeTemplate->FirstView(page);
            }
        if (welcome) {
            // A page file without items leaves the program without its start page: nothing more is made.
            if (welcome->ItemCount() <= 0) return;
            welcome->LayoutItems(true);
            if (m_welcomeView) m_welcomeView->setFocus();
        }
        files.ncPath.clear();
        g_WorkFilePath.clear();
        if (CLumoCFLBuffer* buffer = MainProgramBuffer()) buffer->LoadProgram(0, {});
        if (!m_machiningDoc) {
            if (CDocument* document = open(m_machiningTemplate, "KorvelSoft CNC")) {
                m_machiningDoc = static_cast<CLumoMillingDoc*>(document);
                m_machiningView = static_cast<CLumoMillingView*>(m_machiningTemplate->FirstView(document));
                m_machiningFrame = qobject_cast<CChildFrame*>(m_machiningTemplate->Frame(document));
            }
        }
        if (m_machiningView) m_machiningView->SectionDialog()->move(38, 100);
        if (m_machiningFrame) {
            if (welcome)
                m_machiningFrame->hide();
            else
                m_machiningFrame->showMaximized();  // no start page: the machining workspace is the first one
        }
        if (m_machiningDoc) m_machiningDoc->CompileProgram();
        // The first view shows the whole machine.
        if (m_machiningView) m_machiningView->FitToMachine();
        ClearFileFlags(files);
    }
    SetMainTitle();
    StartSpindleAnimation();
}

bool CLumoApp::OfferFilesBeforeNew() {
    const MachiningFileState& f = Files();
    // With a program loaded New keeps everything; otherwise it clears every flag.
    if (f.ncLoaded || !AnyMachiningFileToSave(f))
        return true;
    CSaveSelectDlg dialog(1, m_mainFrame.get());
    return dialog.exec() == QDialog::Accepted && !dialog.UnsavedChoice();
}

void CLumoApp::StartSpindleAnimation() {
    if (m_machiningView) m_machiningView->StartSpindleAnimation();
}

void CLumoApp::OnNewNcFile() {
    MachiningFileState& files = Files();
    CLumoCFLBuffer* buffer = MainProgramBuffer();
    if (buffer) buffer->SetText({});
    WaitCursor wait;
    { std::ofstream truncate(WorkFilePath(), std::ios::trunc | std::ios::binary); }
    files.ncPath.clear();
    g_WorkFilePath.clear();
    if (buffer) buffer->LoadProgram(0, {});
    if (m_machiningDoc) m_machiningDoc->CompileProgram();
    files.ncLoaded = 0;
    files.ncToSave = 1;
    if (m_machiningView) m_machiningView->update();
}

std::string CLumoApp::ChooseFile(bool save, const std::string& filter, const std::string& defaultExtension) {
    if (m_chooser) return m_chooser(save);
    COpenFileDialog dialog(!save, QString::fromStdString(defaultExtension), QString(), 4 | 2, kt::FromCp936(filter),
                           m_mainFrame.get());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toLocal8Bit().toStdString();
}

void CLumoApp::OnFileOpen() {
    const std::string filter = FileText("PRJFILE") + " (*.pj)|*.pj|" + FileText("NCFILE") +
                               " (*.MPF;*.SPF;*.cnc;*.nc;*.txt)|*.MPF;*.SPF;*.cnc;*.nc;*.txt|" + FileText("TOOLFILE") +
                               " (*.ct)|*.ct|" + FileText("WPFILE") + " (*.wp)|*.wp|" + FileText("FIXFILE") +
                               " (*.fx)|*.fx|" + FileText("TEMPFILE") + " (*.ftl)|*.ftl|" + FileText("LINKFILE") +
                               " (*.ltl)|*.ltl|" + FileText("ALLFILE") + " (*.*)|*.*||";
    const MachiningFileState& files = Files();
    if (files.workpieceToSave || (files.fixtureToSave && files.fixtureLoaded) || (files.toolToSave && files.toolLoaded)) {
        if (kt::MessageBox(FileText("SAVECHANGE"), {}, kt::MB_YESNO | kt::MB_ICONQUESTION) == kt::IDYES) {
            CSaveSelectDlg dialog(1, m_mainFrame.get());
            dialog.exec();
        }
    }
    const std::string chosen = ChooseFile(false, filter, {});
    if (!chosen.empty()) OpenChosenFile(chosen);
    BackToProgramFolder();
}

bool CLumoApp::OpenChosenFile(const std::string& path) {
    MachiningFileState& files = Files();
    std::string extension;
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) extension = path.substr(dot + 1);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    bool ok = true;
    if (extension == "pj") {
        const std::string previous = files.projectPath;
        files.projectPath = path;
        ok = OpenProjectFile() != 0;
        // A project save goes on writing to the project loaded before, never over the file refused.
        if (!ok) files.projectPath = previous;
    } else if (extension == "ct") {
        const std::string previous = files.toolPath;
        files.toolPath = path;
        ok = CheckToolFileFound() != 0;
        if (!ok) {
            // A file that is there but does not read as a tool file (a missing one is told already).
            if (FileExists(path)) ReportFileProblem("TOOLFILEERR");
            files.toolPath = previous;  // the table loaded before stays, and its file with it
        }
    } else if (extension == "mpf" || extension == "spf" || extension == "cnc" || extension == "nc" || extension == "txt") {
        const std::string previous = files.ncPath;
        files.ncPath = path;
        ok = CheckNcFileFound(0) != 0;
        // The program loaded before stays, and so its path: a later save writes it there, not
        // over the file that was refused.
        if (!ok) files.ncPath = previous;
    } else if (extension == "wp") {
        const std::string previous = files.workpiecePath;
        files.workpiecePath = path;
        ok = CheckWpFileFound() != 0;
        if (!ok) {
            // A damaged file is told here (a missing one is told already); the blank stays.
            if (FileExists(path)) ReportFileProblem("WPFILEERR");
            files.workpiecePath = previous;
        }
    } else if (extension == "fx") {
        const std::string previous = files.fixturePath;
        files.fixturePath = path;
        ok = CheckFixtureFileFound() != 0;
        if (!ok) files.fixturePath = previous;
    } else if (extension == "ftl" || extension == "ltl") {
        if (const LabTemplateLoader& load = GetLabTemplateLoader()) ok = load(path) != 0;
    }
    BackToProgramFolder();
    return ok;
}

bool CLumoApp::WriteEmptyAssemblyFile(const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    return bool(out);
}

void CLumoApp::OnFileSave() {
    const std::string chosen = ChooseFile(true, "KTASM (*.kta)|*.kta||", "kta");
    if (chosen.empty()) return;
    if (!WriteEmptyAssemblyFile(chosen)) kt::MessageBox(FileText("SAVEFILEFAIL"), {}, kt::MB_OK | kt::MB_ICONWARNING);
}

void CLumoApp::OnMembersSaveAs() {
    const MachiningFileState& files = Files();
    // A member that changed is offered too, though it belongs to no project yet (a new program).
    if (!(files.projectLoaded || files.ncLoaded || files.workpieceLoaded || files.toolLoaded || files.projectToSave ||
          NcFileToSave(files) || files.workpieceToSave || files.toolToSave))
        return;
    CSaveSelectDlg dialog(1, m_mainFrame.get());
    dialog.SetSaveAs(true);
    dialog.exec();
}

void CLumoApp::OnProjectSave(bool askName) {
    MachiningFileState& files = Files();
    std::string path = files.projectPath;
    if (askName || path.empty()) {
        path = ChooseFile(true, FileText("PRJFILE") + " (*.pj)|*.pj||", "pj");
        BackToProgramFolder();
        if (path.empty()) return;
    }
    if (!WriteProjectFile(path, files.ncPath, files.workpiecePath, files.toolPath)) {
        ReportFileProblem("SAVEFILEFAIL");
        return;
    }
    files.projectPath = path;
    files.projectLoaded = 1;
    files.projectToSave = 0;
}

int CLumoApp::OpenProjectFile() {
    MachiningFileState& files = Files();
    const ProjectFileLines project = ReadProjectFile(files.projectPath, GetAppDirectory());
    // A file that is no project (a renamed picture) changes nothing: its "paths" would all be
    // reported missing and the members loaded before dropped.
    if (!project.opened || project.garbled) {
        ReportFileProblem("OPENPRJFAIL");
        return 0;
    }
    BackToProgramFolder();
    struct Line {
        std::string* path;
        const char* missingKey;
    } lines[] = {{&files.ncPath, "NOFILENC"}, {&files.workpiecePath, "NOFILEWP"}, {&files.toolPath, "NOFILETOOL"}};
    for (int i = 0; i < 3; ++i) {
        if (i >= project.count) return 0;  // a short project: the paths read so far stay
        const std::string& path = project.paths[size_t(i)];
        if (path.empty() || FileExists(path)) {
            *lines[i].path = path;
        } else {
            ReportFileProblem(lines[i].missingKey);
            lines[i].path->clear();
        }
    }
    ClearFileFlags(files);
    if (!files.toolPath.empty() && !CheckToolFileFound()) ReportFileProblem("TOOLFILEERR");
    if (!files.ncPath.empty() && !CheckNcFileFound(1)) ReportFileProblem("NCFILEERR");
    if (!files.workpiecePath.empty() && !CheckWpFileFound()) ReportFileProblem("WPFILEERR");
    files.projectLoaded = 1;
    return 1;
}

int CLumoApp::CheckNcFileFound(int selectAsMain) {
    MachiningFileState& files = Files();
    if (!FileExists(files.ncPath)) {
        ReportFileProblem("NCFILENOFD");
        return 0;
    }
    // A file the program memory cannot take (too large, unreadable, no program text) is refused
    // before the program list, the buffer or the caption change: the program loaded before goes on
    // showing and running, and its directory entry keeps its file.
    {
        std::string text, error;
        if (!CLumoCFLBuffer::ReadProgramTextFile(files.ncPath, text, error)) {
            ReportFileText(error);
            return 0;
        }
    }
    CStateParams* state = g_pStateParams;
    int selected = 0;
    // A controller with a program list of its own takes its programs; the others' directory never sees them.
    const int own = AcceptedByOwnProgramList(GetCurrentMachineKind(), files.ncPath);
    if (own >= 0) selected = own;
    else if (state) selected = selectAsMain ? state->FindProgram(files.ncPath) : state->SetSelectedProgramPath(files.ncPath);
    if (!selected) {
        ReportFileProblem("NOOPENNCFILE");
        return 0;
    }
    // A file outside the program folder was taken into the list as a copy: the program goes on in it.
    if (own < 0 && state) files.ncPath = state->ListedProgramFile(files.ncPath);
    // The SINUMERIK screens would go on naming the program chosen before the project.
    if (selectAsMain && own < 0 && state && !state->GetCurrentProgramName().empty())
        ShowSiemensProgramName(state->GetCurrentProgramName());
    WaitCursor wait;
    g_WorkFilePath = files.ncPath;
    if (CLumoCFLBuffer* buffer = MainProgramBuffer()) buffer->LoadProgram(0, {});
    ResetSiemensProgramCursor();
    // The executing line and skip state of the program played before belong to it.
    if (state) state->ClearSkipFlags();
    if (m_machiningDoc) m_machiningDoc->CompileProgram();
    if (m_machiningFrame) m_machiningFrame->ShowProgramCaption(files.ncPath);
    if (!files.projectLoaded) files.ncToSave = 0;
    files.projectToSave = 1;
    files.ncLoaded = 1;
    return 1;
}

namespace {

// The family of workpiece, tool and fixture: after a load the project, or else the kind itself,
// is marked to save.
void MarkLoaded(MachiningFileState& files, int& loaded, int& toSave) {
    if (files.projectLoaded)
        files.projectToSave = 1;
    else
        toSave = loaded;
    loaded = 1;
}

}  // namespace

int CLumoApp::CheckKindFileFound(const std::string& path, const char* missingKey, int& loaded, int& toSave,
                                 const std::function<bool()>& load) {
    if (!FileExists(path)) {
        ReportFileProblem(missingKey);
        return 0;
    }
    if (!load()) return 0;
    MarkLoaded(Files(), loaded, toSave);
    return 1;
}

int CLumoApp::CheckWpFileFound() {
    MachiningFileState& f = Files();
    return CheckKindFileFound(f.workpiecePath, "WPFILENOFD", f.workpieceLoaded, f.workpieceToSave,
                              [&] { return m_machiningDoc && m_machiningDoc->LoadWorkpiece(f.workpiecePath); });
}

// The tool file has no missing-file text of its own: the workpiece's is shown. A file that does
// not read leaves the slot table as it was.
int CLumoApp::CheckToolFileFound() {
    MachiningFileState& f = Files();
    return CheckKindFileFound(f.toolPath, "WPFILENOFD", f.toolLoaded, f.toolToSave, [&] { return LoadSelTool(f.toolPath); });
}

int CLumoApp::CheckFixtureFileFound() {
    MachiningFileState& f = Files();
    return CheckKindFileFound(f.fixturePath, "FIXFILENOFD", f.fixtureLoaded, f.fixtureToSave, [&] {
        if (!m_machiningDoc) return false;
        const char* key = nullptr;
        if (m_machiningDoc->LoadFixture(f.fixturePath, &key)) return true;
        if (key) ReportFileProblem(key);
        return false;
    });
}
