// The fault exercise's windows on the fixture lab under a real display: the teacher plants two
// faults and scores them, the student sees the hint counts, repairs one and checks; the upload
// forms and the lists of uploaded files.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/LibElem.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/model/LabModelHost.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/FaultFileDialogs.h"
#include "lab/view/gui/FaultScoreDialogs.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "sharedlib/core/LumoSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const std::string kFixture = KT_TEST_DATA_DIR "/general_lab.ltl";
const std::string kBin = KT_DIST_DIR "/bin";

std::vector<std::string> Texts(const kt::RecordingMessageBoxSink& boxes) {
    std::vector<std::string> out;
    for (const auto& r : boxes.Shown()) out.push_back(r.text);
    return out;
}

// A picture of the window for the eye, when asked for by KT_FAULT_SHOTS (a folder).
void Shot(QWidget& w, const std::string& name) {
    const char* dir = std::getenv("KT_FAULT_SHOTS");
    if (!dir) return;
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

// Four bytes, lowest first, whatever the byte order of the machine. The detour through unsigned
// makes negative numbers come out in two's complement: -5 gives FB FF FF FF.
std::string Int32(int32_t v) {
    const uint32_t u = uint32_t(v);
    return {char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24 & 0xFF)};
}
// A string as the uploaded files store it: its length in bytes, then the bytes without a
// terminator. "Li" becomes 02 00 00 00 4C 69.
std::string Text(const std::string& s) { return Int32(int32_t(s.size())) + s; }

class FaultDialogsTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        SetAppDirectory(kBin);
        g_LanguageIndex = GetParam();
        const char* lang = GetParam() ? "en" : "cn";
        // Both text files of the chosen language are read, for example lang_en_lab.ini and
        // lang_en_main.ini. Each is reset first, so no text of the previous run's language is
        // left.
        for (auto [file, ini] : {std::pair{"lab", &g_LangLab}, std::pair{"main", &g_LangMain}}) {
            ini->Reset();
            ini->SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + lang + "_" + file + ".ini");
            ASSERT_TRUE(ini->ReadFile());
        }
        ASSERT_TRUE(RegisterGeneralLabDevices());
        ASSERT_TRUE(RegisterContactLabDevices());
        ASSERT_TRUE(RegisterLoadLabDevices());
        CEDevicePictureLoader::InstallForProgram();
        CEDevice::SetLogSink([](const std::string&) {});
        // The program and the shared library each have a sink of their own. Both lead into the
        // same recorder, so the box counts below cover the two together.
        previousSink = kt::SetMessageBoxSink(&boxes);
        previousLibrarySink = lumo::SetMessageBoxSink(&boxes);
        view = std::make_unique<CEDeviceView>();
        view->resize(600, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        ASSERT_EQ(view->LoadFromPath(kFixture), 1);
        // The scoring test takes elements 0 and 1 without looking further.
        ASSERT_GE(view->GetModel().GetElements().size(), 2u);
    }
    void TearDown() override {
        // The view is destroyed while the picture loader, the sinks and the language texts are
        // still installed. Only then are these globals put back for the next test.
        view.reset();
        kt::SetMessageBoxSink(previousSink);
        lumo::SetMessageBoxSink(previousLibrarySink);
        CElemPictureLoader::Install(nullptr);
        CEDevice::SetLogSink(nullptr);
        g_LangLab.Reset();
        g_LangMain.Reset();
        g_LanguageIndex = 0;
        SetAppDirectory("");
    }
    // Keeps the pictures of the two language runs from overwriting each other.
    std::string Suffix() const { return GetParam() ? "_en" : "_cn"; }

    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* previousSink = nullptr;
    kt::MessageBoxSink* previousLibrarySink = nullptr;
    std::unique_ptr<CEDeviceView> view;
};

}  // namespace

TEST_P(FaultDialogsTest, TeacherScoresTwoFaultsAndTheStudentsCheckShowsTheRepairedOne) {
    CEDeviceLabModel& model = view->GetModel();
    // Both pointers are borrowed: the elements belong to the model.
    CLibElem* first = model.GetElements()[0].get();
    CLibElem* second = model.GetElements()[1].get();
    model.SetFault(first->GetEID(), 0);
    model.SetFault(second->GetEID(), 0);
    {
        CFaultSettingDlg dialog(model);
        ASSERT_EQ(dialog.List(0)->rowCount(), 2);
        // Unscored faults keep the dialog open with the count.
        dialog.OnBnClickedOk();
        ASSERT_EQ(Texts(boxes).size(), 1u);
        // The message has to name how many faults are still without a score, here 2.
        EXPECT_NE(Texts(boxes)[0].find('2'), std::string::npos);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // The first by a click on its row, the second by its number typed into the box.
        dialog.OnClickRow(0);
        dialog.ScoreBox()->setText("6");
        dialog.OnSetScore();
        // No row is clicked this time, so the score must go to the device whose number stands in
        // the box.
        dialog.NumberBox()->setText(QString::number(second->GetEID()));
        dialog.ScoreBox()->setText("9");
        dialog.OnSetScore();
        dialog.ScoreBox()->setText("21");
        dialog.OnSetScore();
        // The first box came from the early OK and the second from the refused 21. The scores 6
        // and 9 were therefore taken without a message.
        EXPECT_EQ(Texts(boxes).size(), 2u);
        EXPECT_EQ(dialog.ShownTotals()[0], "2");
        // 6 + 9 = 15, so the refused 21 has replaced neither score. The total at index 7 is the
        // same because only devices have faults here.
        EXPECT_EQ(dialog.ShownTotals()[1], "15");
        EXPECT_EQ(dialog.ShownTotals()[7], "15");
        // The tab change empties the number box.
        dialog.Tabs()->setCurrentIndex(1);
        EXPECT_TRUE(dialog.NumberBox()->text().isEmpty());
        // Back to the devices, whose deduction is typed next.
        dialog.Tabs()->setCurrentIndex(0);
        dialog.DeductionBox(0)->setText("3");
        Shot(dialog, "fault_setting" + Suffix());
        dialog.OnBnClickedOk();
        // With both faults scored, the same OK that was held back before now closes the dialog.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The dialog is gone by now, so the scores and the deduction read here are those kept by the
    // model.
    EXPECT_EQ(first->GetFaultScore(), 6);
    EXPECT_EQ(second->GetFaultScore(), 9);
    double dev = 0, wire = 0, cable = 0, param = 0;
    model.GetScoreSettings(dev, wire, cable, param);
    EXPECT_EQ(dev, 3.0);

    // The student's side: the hint shows counts, one fault is repaired, the check scores it.
    auto* hint = dynamic_cast<CFaultInfoClient*>(CLabFaultHint::Get());
    // The hint is one shared window reached through its base class, so the cast has to be checked.
    // It is hidden again after use because it outlives this test's steps.
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->ShownCounts()[0], "0");
    // The counts are handed over by the caller, and the test reads them only after the window has
    // been refreshed.
    hint->SetCounts(2, 0, 0, 0);
    hint->ShowAndRefresh();
    EXPECT_EQ(hint->ShownCounts()[0], "2");
    Shot(*hint, "fault_hint" + Suffix());
    hint->hide();
    model.ReplaceElement(first->GetEID());
    CFaultCheckDlg check(&model);
    // Only the replaced device earns its points: 6 of the 15, the same in both places.
    EXPECT_EQ(check.ShownScores()[1], "6");
    EXPECT_EQ(check.ShownScores()[0], "6");
    EXPECT_EQ(check.List(0)->item(0, 2)->text(), kt::FromCp936(FaultInfoText("LABELTIPSOLVED")));
    EXPECT_EQ(check.List(0)->item(1, 2)->text(), kt::FromCp936(FaultInfoText("LABELTIPUNSOLVED1")));
    // An unsolved fault still shows the 9 points it is worth.
    EXPECT_EQ(check.List(0)->item(1, 4)->text(), "9");
    Shot(check, "fault_check" + Suffix());
}

TEST_P(FaultDialogsTest, UploadFormsAndTheListsOfUploadedFiles) {
    CFaultClientFileUploadDlg form;
    // Confirmed untouched, the form hands out its defaults. Name and gender come from the language
    // file and so differ between the two runs.
    form.OnOK();
    EXPECT_EQ(form.GetStudentNo(), "098801");
    EXPECT_EQ(form.GetTestNo(), "k00012356");
    EXPECT_EQ(form.GetGender(), g_LangMain.GetValueNoMark("FAULTFILEUPLOAD", "STUINFOMALE"));
    EXPECT_EQ(form.GetStudentName(), g_LangMain.GetValueNoMark("FAULTFILEUPLOAD", "EDITDEFAULTNAME"));
    form.GenderCombo()->setCurrentIndex(1);
    form.OnOK();
    EXPECT_EQ(form.GetGender(), g_LangMain.GetValueNoMark("FAULTFILEUPLOAD", "STUINFOFEMALE"));
    Shot(form, "fault_upload" + Suffix());

    CFaultTempFileUploadDlg description;
    description.SetDescription("old");
    description.Edit()->clear();
    description.OnOK();
    // An emptied edit must replace the earlier "old", not leave it standing.
    EXPECT_EQ(description.GetDescription(), "");

    // Both language runs can share one process id, so the folder is removed at the end and the
    // second run starts with an empty one.
    const fs::path root = fs::temp_directory_path() / ("kt-faultdlg-" + std::to_string(::getpid()));
    fs::create_directories(root / "Motor[Star delta]");
    // An uploaded file is seven strings followed by two numbers. The list shows the third string,
    // "Li", in column 1 and the last number, -5, in column 7.
    std::ofstream(root / "Motor[Star delta]" / "s1.fclz", std::ios::binary)
        << Text("Star delta") + Text("Motor") + Text("Li") + Text("098801") + Text("k1") + Text("Male") + Text("C1") +
               Int32(15) + Int32(-5);
    // The first length claims 999999 bytes in a file of four. The file must still be listed, under
    // its own name without the extension.
    std::ofstream(root / "Motor[Star delta]" / "s2.fclz", std::ios::binary) << Int32(999999);
    // The string takes 4 + 10 bytes, and with the 2034 behind it the file has 2048. That is
    // exactly 2 KB, shown below as "  2.00".
    std::ofstream(root / "t.ftlz", std::ios::binary) << Text("Two faults") + std::string(2034, 'z');
    {
        CFaultFileDlg files(nullptr, root.string());
        ASSERT_EQ(files.TemplateCombo()->count(), 2);
        EXPECT_EQ(files.DescriptionText(), "Star delta");
        ASSERT_EQ(files.FileList()->rowCount(), 2);
        EXPECT_EQ(files.FileList()->item(0, 1)->text(), "Li");
        EXPECT_EQ(files.FileList()->item(0, 7)->text(), "-5");
        EXPECT_EQ(files.FileList()->item(1, 5)->text(), "s2");
        files.OnOpen();
        // Opening without a selected row leaves the path empty.
        EXPECT_EQ(files.GetPath(), "");
        files.FileList()->selectRow(0);
        files.OnOpen();
        EXPECT_EQ(files.GetPath(), (root / "Motor[Star delta]" / "s1.fclz").string());
        files.TemplateCombo()->setCurrentIndex(1);
        EXPECT_EQ(files.DescriptionText(), "None");
        // The second entry has "None" for its description but lists two files as well.
        EXPECT_EQ(files.FileList()->rowCount(), 2);
        files.TemplateCombo()->setCurrentIndex(0);
        Shot(files, "fault_files" + Suffix());
    }
    {
        CFaultTemplateDlg templates(nullptr, root.string());
        // Only t.ftlz counts as a template. The folder beside it and the .fclz files inside add no
        // row.
        ASSERT_EQ(templates.List()->rowCount(), 1);
        EXPECT_EQ(templates.List()->item(0, 1)->text(), "Two faults");
        EXPECT_EQ(templates.List()->item(0, 2)->text(), "  2.00");
        Shot(templates, "fault_templates" + Suffix());
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Languages, FaultDialogsTest, testing::Values(0, 1));
