// The fault uploads against a sender that records what it was handed: the template refused while
// faults lack points, cancelled, saved and sent, and kept for the web exam; the student's fault
// file with its score, its uploading flag and its failures.
#include "LabFileTestSupport.h"
#include "LabTextFiles.h"

#include "lab/core/LabFileSender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kSample = KT_TEST_DATA_DIR "/relay_lab.ltl";

// Stands in for the classroom connection: it installs itself as the current sender when built and
// removes itself when destroyed, so uploads in between end up in the sent list. Tests steer the
// outcome through the result field.
class CRecordingSender : public CLabFileSender {
public:
    struct Sent {
        std::string name;
        int kind;
        std::string text;
        bool uploading;
        int documentMode;
    };
    explicit CRecordingSender(std::string folder) : m_folder(std::move(folder)) { Install(this); }
    ~CRecordingSender() override { Install(nullptr); }
    std::string GetTmpFolder() override { return m_folder; }
    int SendLabFile(const std::string& name, int kind) override {
        const CLabShell& shell = CLabShell::Get();
        // The file is read during the call because the model deletes a template once it has been
        // sent. The uploading flag and document mode are likewise captured here, since the model
        // may change them again before the test can look.
        sent.push_back({name, kind, ReadText(m_folder + "/" + name), shell.IsFaultFileUploading(), shell.GetDocumentMode()});
        return result;
    }
    std::string m_folder;
    std::vector<Sent> sent;
    int result = 1;
};

class CUploadHost : public CRecordingHost {
public:
    // Answers the description dialog without a user. The prompt is logged with the description it
    // was offered before ok is tested, so a cancelled dialog still counts as asked, and cancelling
    // leaves the caller's string untouched.
    bool AskFaultTemplateDescription(std::string& description) override {
        asked.push_back("template [" + description + "]");
        if (!ok) return false;
        description = typed;
        return true;
    }
    bool AskFaultFileFields(std::string fields[5]) override {
        asked.push_back("fault file");
        if (!ok) return false;
        for (int k = 0; k < 5; ++k) fields[k] = student[k];
        return true;
    }
    bool ok = true;
    std::string typed = "Motor circuit";
    std::string student[5] = {"Li Lei", "Unit 3", "098801", "k00012356", "F"};
    std::vector<std::string> asked;
};

// The relay lab on the exam screen; the relay (7) faulted with 20 points, the cable (5) with 7,
// both scored; a sender over a folder of the test's own.
struct Upload {
    Upload() : sender(TestTempPath("uploads")) {
        // Files left by an earlier test would falsify the checks on whether an upload kept or
        // deleted its file, so each test starts with an empty folder.
        fs::remove_all(sender.m_folder);
        fs::create_directories(sender.m_folder);
        // The first four texts take a count and the fifth takes none: a count of 1 turns "<E1 %d>"
        // into "<E1 1>". The angle brackets let a test see exactly which texts a message was built
        // from.
        for (int k = 1; k <= 5; ++k)
            Text("FAULTINFO", "ERROR" + std::to_string(k), k < 5 ? "<E" + std::to_string(k) + " %d>" : "<E5>");
        for (const char* key : {"ERRUPLOADFAULTTEMP", "ERRUPLOADFAULTFILE", "ERRUPLOADNOEXAM"})
            Text("LABMODEL", key, std::string("<") + key + ">");
        Text("APPMSG", "NETWORKVERSION", "<NETWORKVERSION>");
        shell.exam = true;
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        EXPECT_TRUE(model.LoadModel(kSample));
        // Loading on the exam screen fills in parameter rows that have no points yet. With these
        // removed, the relay and the cable are the only faults, which makes the possible total 20
        // + 7 = 27.
        model.GetParamItems().clear();
        model.SetFault(7, 0);
        model.SetElementFaultPoints(7, 20);
        model.SetFault(5, 1);
        model.SetLineFaultPoints(5, 7);
        model.SetDescription("old");
        // Drops whatever the set-up reported, so that tests can compare the whole message list.
        host.messages.clear();
    }
    // Undoes the process-wide state that would otherwise leak into the next test. This body runs
    // before the members are destroyed, so the active pointer is cleared while the model still
    // exists.
    ~Upload() {
        CEDeviceLabModel::SetActive(nullptr);
        SetCurrentMachineKind(0);
        for (const auto& [section, key] : m_texts) g_LangMain.DeleteValue(section, key);
        CLabShell::Get().SetDocumentMode(0);
    }
    std::string Path(const char* name) const { return sender.m_folder + "/" + name; }
    // Every text goes through here so that its key is noted and the destructor can delete it from
    // the shared language table.
    void Text(const std::string& section, const std::string& key, const std::string& text) {
        g_LangMain.SetValue(section, key, text);
        m_texts.emplace_back(section, key);
    }
    std::vector<std::pair<std::string, std::string>> m_texts;

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the model goes first, while its host, the sender and the shell are still alive.
    LabRoot root;
    CTestPictureLoader loader;
    CExamShell shell;
    CRecordingSender sender;
    CUploadHost host;
    CEDeviceLabModel model;
};

TEST(LabFaultUpload, ATemplateWithFaultsWithoutPointsIsRefused) {
    Upload u;
    u.model.SetElementFaultPoints(7, 0);
    u.model.SetLineFaultPoints(5, 0);
    EXPECT_EQ(u.model.UploadFaultTemplate(), 0);
    // The relay and the cable each count once, under E1 and E3. E2 and E4 do not appear, and E5
    // closes the message.
    EXPECT_EQ(u.host.messages, std::vector<std::string>{"<E1 1>\n<E3 1><E5>"});
    EXPECT_TRUE(u.host.asked.empty());
    EXPECT_TRUE(u.sender.sent.empty());
    EXPECT_FALSE(fs::exists(u.Path(CEDeviceLabModel::kTemplateFile)));
    EXPECT_EQ(u.model.GetDescription(), "old");
}

TEST(LabFaultUpload, ATemplateIsSavedWithItsDescriptionSentAndItsFileDeleted) {
    Upload u;
    u.shell.SetDocumentMode(3);
    u.model.SetNeedsRedraw(1);
    // Cancelled: nothing changes.
    u.host.ok = false;
    EXPECT_EQ(u.model.UploadFaultTemplate(), 0);
    EXPECT_EQ(u.host.asked, std::vector<std::string>{"template [old]"});
    EXPECT_EQ(u.model.GetDescription(), "old");
    // The relay has been faulted since the set-up, but this list is filled by the summary. It is
    // still empty, so cancelling stops the upload before that step.
    EXPECT_TRUE(u.model.GetFaultDevices().empty());
    EXPECT_TRUE(u.sender.sent.empty());

    u.host.ok = true;
    EXPECT_EQ(u.model.UploadFaultTemplate(), 1);
    ASSERT_EQ(u.sender.sent.size(), 1u);
    const CRecordingSender::Sent& sent = u.sender.sent[0];
    EXPECT_EQ(sent.name, "~tempupdate.ftl");
    EXPECT_EQ(sent.kind, CLabFileSender::kFaultTemplate);
    EXPECT_EQ(sent.documentMode, 3);
    EXPECT_FALSE(sent.uploading);
    // Each entry starts with the part's id and its points: relay 7 with 20, cable 5 with 7.
    for (const char* line : {"FILEDESC=Motor circuit\r\n", "FAULT_DEVICE_ID0=7 20 0\r\n", "FAULT_LINE_ID0=5 7 0 0\r\n"})
        EXPECT_NE(sent.text.find(line), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(u.Path(CEDeviceLabModel::kTemplateFile)));
    EXPECT_EQ(u.model.GetDescription(), "Motor circuit");
    EXPECT_EQ(u.model.GetFaultDevices().size(), 1u);  // the summary ran
    EXPECT_EQ(u.model.IsModified(), 1);               // the lab itself is still unsaved
    EXPECT_EQ(u.shell.GetDocumentMode(), 3);
    EXPECT_TRUE(u.host.messages.empty());

    // A sender that could not send (and said why) keeps the file for the user.
    u.sender.result = 0;
    EXPECT_EQ(u.model.UploadFaultTemplate(), 0);
    EXPECT_TRUE(fs::exists(u.Path(CEDeviceLabModel::kTemplateFile)));
    EXPECT_TRUE(u.host.messages.empty());
}

TEST(LabFaultUpload, AWebExamTemplateStaysInTheFolderAndIsNotSent) {
    Upload u;
    u.shell.webExam = true;
    u.shell.launch = {1, "li", 1, 77, 3, 5, 8};
    EXPECT_EQ(u.model.UploadFaultTemplate(), 1);
    // A web exam shows no dialog; the description is the fixed text checked below.
    EXPECT_TRUE(u.host.asked.empty());
    EXPECT_TRUE(u.sender.sent.empty());
    const std::string text = ReadText(u.Path(CEDeviceLabModel::kWebTemplateFile));
    EXPECT_NE(text.find("FILEDESC=ShellCall\r\n"), std::string::npos);
    // 20 for the relay plus 7 for the cable; nothing is repaired yet, so the points reached are 0.
    EXPECT_NE(text.find("TOTALPOINT=27\r\n"), std::string::npos);
    EXPECT_NE(text.find("GETPOINT=0\r\n"), std::string::npos);
}

TEST(LabFaultUpload, UploadsNeedTheExamScreenAndAClassroom) {
    Upload u;
    u.shell.exam = false;
    EXPECT_EQ(u.model.UploadFaultTemplate(), 0);
    EXPECT_EQ(u.model.UploadFaultFile(), 0);
    EXPECT_EQ(u.host.messages, (std::vector<std::string>{"<ERRUPLOADNOEXAM>", "<ERRUPLOADNOEXAM>"}));
    u.shell.exam = true;
    // Without an installed sender there is no classroom, and both uploads stop with the network
    // text before any dialog opens.
    CLabFileSender::Install(nullptr);
    u.host.messages.clear();
    EXPECT_EQ(u.model.UploadFaultTemplate(), 0);
    EXPECT_EQ(u.model.UploadFaultFile(), 0);
    EXPECT_EQ(u.host.messages, (std::vector<std::string>{"<NETWORKVERSION>", "<NETWORKVERSION>"}));
    EXPECT_TRUE(u.host.asked.empty());
    EXPECT_TRUE(u.sender.sent.empty());
}

TEST(LabFaultUpload, AFaultFileCarriesTheStudentAndTheScore) {
    Upload u;
    u.model.FormatFaultSummary();  // the exercise as the student gets it
    u.model.ReplaceElement(7);     // the relay repaired, the cable not
    u.model.SetNeedsRedraw(1);
    const int redraws = u.host.redraws;

    u.host.ok = false;
    EXPECT_EQ(u.model.UploadFaultFile(), 0);
    EXPECT_TRUE(u.sender.sent.empty());
    EXPECT_EQ(u.model.GetUploadFields()[0], "");
    // A cancelled upload also redraws once. The count is cumulative, hence + 2 after the second
    // attempt.
    EXPECT_EQ(u.host.redraws, redraws + 1);
    EXPECT_FALSE(CLabShell::Get().IsFaultFileUploading());

    u.host.ok = true;
    EXPECT_EQ(u.model.UploadFaultFile(), 1);
    ASSERT_EQ(u.sender.sent.size(), 1u);
    const CRecordingSender::Sent& sent = u.sender.sent[0];
    EXPECT_EQ(sent.name, "~tempclientload.fcl");
    EXPECT_EQ(sent.kind, CLabFileSender::kFaultFile);
    // The flag is up while the sender runs and down again once the upload returns.
    EXPECT_TRUE(sent.uploading);
    EXPECT_EQ(sent.documentMode, 0);
    EXPECT_NE(sent.text.find("FAULT_DEVICE_ID0=7 20 0\r\n"), std::string::npos);
    EXPECT_FALSE(CLabShell::Get().IsFaultFileUploading());
    EXPECT_EQ(u.host.redraws, redraws + 2);
    // Unlike a template, the student's file stays in the folder after a successful send.
    EXPECT_TRUE(fs::exists(u.Path(CEDeviceLabModel::kFaultFile)));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(u.model.GetUploadFields()[k], u.host.student[k]);
    EXPECT_EQ(u.model.GetFaultDevices()[0].flag, 1);
    EXPECT_EQ(u.model.GetTotalPoints(), 27);
    // Only the replaced relay earns its 20 points; the 7 for the cable, still broken, are missing
    // from the 27 possible.
    EXPECT_EQ(u.model.GetGotPoints(), 20);
    EXPECT_EQ(u.model.IsModified(), 1);

    // A lab that cannot be saved is not sent, and the flag goes down again.
    u.model.ClearElements();
    EXPECT_EQ(u.model.UploadFaultFile(), 0);
    EXPECT_EQ(u.host.messages, std::vector<std::string>{"<ERRUPLOADFAULTFILE>"});
    // The one entry is the earlier successful upload.
    EXPECT_EQ(u.sender.sent.size(), 1u);
    EXPECT_FALSE(CLabShell::Get().IsFaultFileUploading());
}

}  // namespace
