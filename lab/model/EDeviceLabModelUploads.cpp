// The uploads of a fault exercise: the teacher's lab with its scored faults as a fault template,
// the student's repaired lab with its score as a fault file. Both are saved into the classroom
// sender's folder and handed to it; in web-exam mode the template stays in the folder for the
// exam page.
#include "lab/model/EDeviceLabModel.h"

#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "lab/core/LabFileSender.h"
#include "lab/core/LabShell.h"
#include "lab/model/LabModelHost.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <cstdio>
#include <filesystem>

namespace {

void ShowLangText(CLabModelHost& host, const char* section, const char* key) {
    host.ShowMessage(g_LangMain.GetValueNoMark(section, key), "", kt::MB_OK);
}

// The controller state's document mode is 2 while a file for the teacher is prepared.
class CDocumentModeScope {
public:
    CDocumentModeScope() : m_mode(CLabShell::Get().GetDocumentMode()) { CLabShell::Get().SetDocumentMode(2); }
    ~CDocumentModeScope() { CLabShell::Get().SetDocumentMode(m_mode); }
    CDocumentModeScope(const CDocumentModeScope&) = delete;
    CDocumentModeScope& operator=(const CDocumentModeScope&) = delete;

private:
    int m_mode;
};

}  // namespace

std::string CEDeviceLabModel::GetUploadFolder() {
    if (CLabFileSender* sender = CLabFileSender::Get()) return sender->GetTmpFolder();
    return kt::JoinPath(GetAppDirectory(), "tmp");
}

std::string CEDeviceLabModel::FormatUnscoredFaults() const {
    const int counts[4] = {CountUnscoredElementFaults(), CountUnscoredWireFaults(), CountUnscoredCableFaults(),
                           CountUnscoredParamFaults()};
    static const char* const kKeys[4] = {"ERROR1", "ERROR2", "ERROR3", "ERROR4"};
    std::string message;
    for (int k = 0; k < 4; ++k) {
        if (counts[k] <= 0) continue;
        const std::string text = kt::FormatText(g_LangMain.GetValueNoMark("FAULTINFO", kKeys[k]), {counts[k]});
        if (text.empty()) continue;
        if (!message.empty()) message += "\n";
        message += text;
    }
    if (!message.empty()) message += g_LangMain.GetValueNoMark("FAULTINFO", "ERROR5");
    return message;
}

bool CEDeviceLabModel::CheckUnscoredFaults() {
    const std::string message = FormatUnscoredFaults();
    if (message.empty()) return true;
    Host().ShowMessage(message, "", kt::MB_OK);
    return false;
}

bool CEDeviceLabModel::SaveForUpload(const std::string& name, const char* failureKey) {
    const std::string folder = GetUploadFolder();
    std::error_code ec;
    std::filesystem::create_directories(kt::ResolveWritePath(folder), ec);
    // A copy for the teacher is no save of the lab: its unsaved changes stay unsaved.
    const int modified = m_modified;
    // An empty lab is nothing to hand in.
    const bool saved = !m_elements.empty() && SaveModel(kt::JoinPath(folder, name));
    m_modified = modified;
    if (!saved) ShowLangText(Host(), "LABMODEL", failureKey);
    return saved;
}

int CEDeviceLabModel::UploadFaultTemplate() {
    const CLabShell& shell = CLabShell::Get();
    // Off the exam screen a lab is saved without its faults.
    if (!shell.IsExamScreen()) {
        ShowLangText(Host(), "LABMODEL", "ERRUPLOADNOEXAM");
        return 0;
    }
    if (!CheckUnscoredFaults()) return 0;
    tag_LabWebExamLaunch launch;
    const bool webExam = shell.GetWebExamLaunch(launch);
    CLabFileSender* sender = CLabFileSender::Get();
    if (!webExam) {
        if (!sender) {
            ShowLangText(Host(), "APPMSG", "NETWORKVERSION");
            return 0;
        }
        std::string description = m_description;
        if (!Host().AskFaultTemplateDescription(description)) return 0;
        m_description = description;
    }
    FormatFaultSummary();
    if (!CheckFaultScores()) return 0;
    if (webExam) m_description = "ShellCall";
    const char* name = webExam ? kWebTemplateFile : kTemplateFile;
    const std::string path = kt::JoinPath(GetUploadFolder(), name);
    bool saved = false;
    {
        CDocumentModeScope mode;
        RebuildLineLinks();
        std::remove(kt::ResolveWritePath(path).c_str());
        saved = SaveForUpload(name, "ERRUPLOADFAULTTEMP");
    }
    if (!saved) return 0;
    if (webExam) return 1;
    // A file the sender could not take stays where its message says it is.
    if (sender->SendLabFile(name, CLabFileSender::kFaultTemplate) != 1) return 0;
    std::remove(kt::ResolveWritePath(path).c_str());
    return 1;
}

int CEDeviceLabModel::UploadFaultFile() {
    const CLabShell& shell = CLabShell::Get();
    if (!shell.IsExamScreen()) {
        ShowLangText(Host(), "LABMODEL", "ERRUPLOADNOEXAM");
        return 0;
    }
    CLabFileSender* sender = CLabFileSender::Get();
    if (!sender) {
        ShowLangText(Host(), "APPMSG", "NETWORKVERSION");
        return 0;
    }
    std::string fields[5] = {m_uploadFields[0], m_uploadFields[1], m_uploadFields[2], m_uploadFields[3], m_uploadFields[4]};
    int sent = 0;
    if (Host().AskFaultFileFields(fields)) {
        CLabShell::SetFaultFileUploading(true);
        bool saved = false;
        {
            CDocumentModeScope mode;
            UpdateDeviceParamFlags();
            MarkRepairedLines();
            UpdateParamRepairFlags();
            ComputeScores();
            for (int k = 0; k < 5; ++k) m_uploadFields[k] = fields[k];
            saved = SaveForUpload(kFaultFile, "ERRUPLOADFAULTFILE");
        }
        if (saved) sent = sender->SendLabFile(kFaultFile, CLabFileSender::kFaultFile) == 1 ? 1 : 0;
    }
    CLabShell::SetFaultFileUploading(false);
    Host().Redraw();
    return sent;
}
