#include "app/startup/gui/LabShellOfApp.h"

#include "app/classroom/ClassroomShell.h"
#include "app/classroom/FilePacking.h"
#include "app/documents/gui/LabMoverOfApp.h"
#include "app/startup/AppFolders.h"
#include "app/startup/AppQueries.h"
#include "lab/core/LabShell.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/Paths.h"
#include "state/StateParams.h"

#include <strings.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

class CLabShellOfApp : public CLabShell {
public:
    bool IsExamScreen() const override { return ::IsExamScreen() != 0; }
    int GetLabVariant() const override { return ::IsLabVariant1() ? 1 : ::IsLabVariant2() ? 2 : 0; }
    int GetUserType() const override { return ::GetUserType(); }
    int GetDocumentMode() const override { return g_pStateParams ? g_pStateParams->GetDocumentMode() : CLabShell::GetDocumentMode(); }
    void SetDocumentMode(int mode) const override {
        if (g_pStateParams)
            g_pStateParams->SetDocumentMode(mode);
        else
            CLabShell::SetDocumentMode(mode);
    }
};

// What the lab holds of the fault exercise between the download and the upload.
class CLabClassroomShell : public IClassroomShell {
public:
    bool HasLabView() override { return CEDeviceView::GetActive() != nullptr; }
    void SetLabExerciseName(const std::string& name) override { m_header.exerciseName = name; }
    // The template's title is the title a fault file of its exercise carries back.
    void SetLabTemplateTitle(const std::string& title) override { m_header.title = title; }
    void SetLabFaultFileHeader(const FaultFileHeader& header) override { m_header = header; }
    FaultFileHeader GetLabFaultFileHeader() override {
        FaultFileHeader header = m_header;
        // The candidate's texts are those the fault-file upload dialog took last.
        if (CEDeviceView* view = CEDeviceView::GetActive()) {
            const std::string* fields = view->GetModel().GetUploadFields();
            std::string* texts[] = {&header.candidateName, &header.candidateUnit, &header.candidateNumber,
                                    &header.testNumber, &header.gender};
            for (int i = 0; i < 5; ++i)
                if (!fields[i].empty()) *texts[i] = fields[i];
            // The full mark, the score and the score list of the last scoring go with it, so the
            // teacher sees what the student reached.
            const CEDeviceLabModel& model = view->GetModel();
            if (!model.GetScores().empty()) {
                header.value1 = model.GetTotalPoints();
                header.value2 = model.GetGotPoints();
                header.faults.clear();
                for (const tag_ScoreStruct& s : model.GetScores())
                    header.faults.push_back({s.kind, s.possible, s.reached, s.label});
            }
        }
        return header;
    }
    std::string GetLabTemplateTitle() override { return m_header.title; }
    std::string GetLabFileDescription() override {
        CEDeviceView* view = CEDeviceView::GetActive();
        return view ? view->GetModel().GetDescription() : std::string();
    }
    void LoadLabModelFile(const std::string& path) override {
        if (CEDeviceView* view = CEDeviceView::GetActive()) view->LoadFromPath(path);
    }
    void OpenLabFile(const std::string& path) override {
        if (CEDeviceView* view = CEDeviceView::GetActive()) view->ScheduleDelayedLoad(path);
    }

private:
    FaultFileHeader m_header;
};

CLabClassroomShell& LabShell() {
    static CLabClassroomShell shell;
    return shell;
}

// A fault file's packed form carries the fault-file header, a template's only its title.
bool IsPackedFaultFile(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    for (size_t i = 0; i + 3 <= name.size(); ++i)
        if (strncasecmp(name.c_str() + i, "fcl", 3) == 0) return true;
    return false;
}

// Unpacks into the temporary folder; a fault file is loaded at once, a template 3 s later (the
// delayed load keeps the file and tells where when it does not load).
int OpenPackedLabFile(const std::string& path) {
    CEDeviceView* view = CEDeviceView::GetActive();
    if (!view) return 0;
    const bool fault = IsPackedFaultFile(path);
    const std::string out = MakeUnpackedLabPath(path, GetTmpDirectory());
    if (out.empty()) return 0;
    FaultFileHeader header;
    if (!ExpandPackedLabFile(path, fault ? 0 : 1, out, header)) {
        std::error_code ec;
        std::filesystem::remove(out, ec);
        return 0;
    }
    // The lab keeps what the file says of its exercise for the next upload.
    if (fault)
        LabShell().SetLabFaultFileHeader(header);
    else if (!header.title.empty())
        LabShell().SetLabTemplateTitle(header.title);
    if (!fault) {
        view->ScheduleDelayedLoad(out);
        return 1;
    }
    if (!view->LoadFromPath(out)) return 0;  // kept for the user; the model told why
    std::error_code ec;
    std::filesystem::remove(out, ec);
    return 1;
}

}  // namespace

std::string MakeUnpackedLabPath(const std::string& packedPath, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const char* extension = IsPackedFaultFile(packedPath) ? ".fcl" : ".ltl";
    std::string pattern = folder + "/~unpacked-XXXXXX" + extension;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemps makes the file, so no other file of that name is taken over.
    const int fd = mkstemps(buffer.data(), 4);
    if (fd < 0) return {};
    close(fd);
    return std::string(buffer.data());
}

IClassroomShell* LabClassroomShell() { return &LabShell(); }

void InstallLabShellOfApp() {
    static CLabShellOfApp shell;
    CLabShell::Install(&shell);
    CEDeviceView::SetPackedFileHandler(OpenPackedLabFile);
    InstallLabAxisMoverFactory();
}
