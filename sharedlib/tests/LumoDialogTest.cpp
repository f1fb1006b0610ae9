#include "ModalDriver.h"
#include "TestSupport.h"

#include "sharedlib/core/DeleteDirectory.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/LumoDialog.h"
#include "sharedlib/dialogs/ModuleState.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using lumotest::TempDir;
using lumotest::WriteFile;
namespace fs = std::filesystem;

namespace {

// A dialog of the library as the settings dialogs build theirs.
class SampleDlg : public CLumoDialog {
public:
    SampleDlg() : CLumoDialog("CSAMPLEDLG", 9001) {
        SetTemplate(200, 100);
        label = AddControl<QLabel>(1001, 7, 7, 100, 8, "IDC_LABEL");
        group = AddControl<QGroupBox>(1002, 7, 20, 120, 40, "IDC_GROUP");
        check = AddControl<QCheckBox>(1003, 12, 32, 100, 10, "IDC_CHECK");
        edit = AddControl<QLineEdit>(1004, 12, 45, 60, 12);
        ok = AddControl<QPushButton>(1, 140, 7, 50, 14);
        cancel = AddControl<QPushButton>(2, 140, 25, 50, 14);
    }
    bool OnInitDialog() override {
        ++initCount;
        if (relayout) relaidOut = Relayout();
        edit->setText(FormatNumber(ToDisplay(length)));
        return CLumoDialog::OnInitDialog();
    }
    void accept() override {
        double shown = 0;
        if (!ReadNumber(edit, shown)) return;
        length = ToMillimetres(shown);
        CLumoDialog::accept();
    }
    QLabel* label;
    QGroupBox* group;
    QCheckBox* check;
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
    double length = 25.4;
    int initCount = 0;
    bool relayout = false;
    bool relaidOut = false;
};

// The export pattern: values in, modal run, values back only on OK.
int SampleExport(double* length, std::function<void(SampleDlg&)> preset = {}) {
    CModuleState state;
    SampleDlg dialog;
    dialog.length = *length;
    if (preset) preset(dialog);
    if (!lumo::RunModal(dialog)) return 0;
    *length = dialog.length;
    return 1;
}

class LumoDialogTest : public lumotest::OwnTextsTest {
protected:
    void SetUp() override {
        UseTexts("[GLOBALS]\nIDOK=OK\nIDCANCEL=Cancel\nNOTNUMBER=Please enter a number.\n"
                 "[CSAMPLEDLG]\nTITLE=Sample\nIDC_LABEL=Two\\nlines\nIDC_GROUP=Group\n",
                 "[GLOBALS]\nIDOK=Ja\n[CSAMPLEDLG]\nTITLE=Muster\n");
    }
};

TEST_F(LumoDialogTest, CaptionsComeFromTheSectionAndGlobalsAtEachOpening) {
    SampleDlg dialog;
    dialog.check->setText("template text");
    dialog.InitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Sample");
    EXPECT_EQ(dialog.label->text(), "Two\nlines");
    EXPECT_EQ(dialog.group->title(), "Group");
    EXPECT_EQ(dialog.check->text(), "");  // missing key: empty, never the template's text
    EXPECT_EQ(dialog.ok->text(), "OK");
    EXPECT_EQ(dialog.cancel->text(), "Cancel");
    EXPECT_EQ(dialog.GetDlgItem(1003), dialog.check);
    EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);

    // A language switch is honoured by the next opening.
    SetLUMODllLanguage(0);
    int result = lumotest::WhenModal<SampleDlg>([](SampleDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), "Muster");
        EXPECT_EQ(shown.ok->text(), "Ja");
        EXPECT_EQ(shown.cancel->text(), "");
        EXPECT_TRUE(CModuleState::Active());
        shown.reject();
    }, [&] { double length = 1; return SampleExport(&length); });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(CModuleState::Active());

    // No language file at all: the dialog still opens, with empty texts.
    SetLanIniPath((data / "nowhere").c_str());
    SetLUMODllLanguage(1);
    SampleDlg bare;
    bare.InitDialog();
    EXPECT_EQ(bare.windowTitle(), "");
    EXPECT_EQ(bare.ok->text(), "");
}

TEST_F(LumoDialogTest, ValuesGoBackOnlyOnOk) {
    struct Case {
        const char* name;
        std::function<void(SampleDlg&)> end;
        int result;
        double length;
    };
    const Case cases[] = {
        {"ok", [](SampleDlg& d) { d.edit->setText("30"); d.ok->click(); }, 1, 30},
        {"cancel", [](SampleDlg& d) { d.edit->setText("30"); d.cancel->click(); }, 0, 12},
        {"escape", [](SampleDlg& d) { d.edit->setText("30"); QTest::keyClick(&d, Qt::Key_Escape); }, 0, 12},
        {"close", [](SampleDlg& d) { d.edit->setText("30"); d.close(); }, 0, 12},
    };
    for (const Case& c : cases) {
        double length = 12;
        EXPECT_EQ(lumotest::WhenModal<SampleDlg>(c.end, [&] { return SampleExport(&length); }), c.result) << c.name;
        EXPECT_EQ(length, c.length) << c.name;
    }
}

TEST_F(LumoDialogTest, ADialogWithoutParentOpensOverAWindowKeptAboveTheOthers) {
    QWidget page(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    page.resize(300, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QWidget* owner = nullptr;
    double length = 12;
    lumotest::WhenModal<SampleDlg>([&](SampleDlg& d) { owner = d.parentWidget(); d.cancel->click(); },
                                   [&] { return SampleExport(&length); });
    EXPECT_EQ(owner, &page);
}

TEST_F(LumoDialogTest, BadNumberKeepsTheDialogOpen) {
    lumotest::BoxRecorder boxes;
    double length = 12;
    int result = lumotest::WhenModal<SampleDlg>([&](SampleDlg& d) {
        d.edit->setText("12,5x");
        d.ok->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "Please enter a number.");
        d.edit->setText(" 12.5 ");
        d.ok->click();
    }, [&] { return SampleExport(&length); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(length, 12.5);
}

TEST_F(LumoDialogTest, LengthsAreShownInTheUnitSystem) {
    SetLUMODllUnit(1);
    double length = 25.4;
    int result = lumotest::WhenModal<SampleDlg>([](SampleDlg& d) {
        EXPECT_EQ(d.edit->text(), "1");
        d.ok->click();
    }, [&] { return SampleExport(&length); });
    EXPECT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(length, 25.400000025908);

    EXPECT_EQ(CLumoDialog::ToDisplay(0.00004 / 0.0393700787), 0);
    EXPECT_DOUBLE_EQ(CLumoDialog::ToDisplay(12.7), 0.5);
    double caller = 25.4;
    CLumoDialog::CopyBackIfChanged(&caller, 25.400000025908);
    EXPECT_EQ(caller, 25.4);
    CLumoDialog::CopyBackIfChanged(&caller, 25.41);
    EXPECT_EQ(caller, 25.41);

    std::string text;
    lumo::FormatDisplayLength(12.5, text);
    EXPECT_EQ(text, "0.4921");
    SetLUMODllUnit(0);
    lumo::FormatDisplayLength(12.5, text);
    EXPECT_EQ(text, "12.500");
    EXPECT_EQ(CLumoDialog::ToDisplay(0.00004), 0);
}

TEST_F(LumoDialogTest, RelayoutPlacesControlsFromTheTemplateAndKeepsTheFont) {
    double length = 1;
    lumotest::WhenModal<SampleDlg>([](SampleDlg& d) {
        EXPECT_TRUE(d.relaidOut);
        EXPECT_EQ(d.initCount, 1);
        // Positions scale with the template's dialog units; the dialog keeps its own font.
        const QRect group = d.group->geometry(), label = d.label->geometry();
        EXPECT_EQ(d.check->font(), d.font());
        EXPECT_GT(group.top(), label.bottom());
        EXPECT_NEAR(double(group.width()) / label.width(), 120.0 / 100.0, 0.05);
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        EXPECT_GT(d.width(), d.ok->geometry().right());
        lumotest::SaveShot(d, "lumo_sample_dialog");
        d.reject();
    }, [&] { return SampleExport(&length, [](SampleDlg& d) { d.relayout = true; }); });
}

TEST(DeleteDirectoryTest, RemovesEverythingButNeverFollowsLinks) {
    TempDir root;
    const fs::path folder = root.Path() / "work";
    WriteFile((folder / ".first").string(), "a dot file first in the listing");
    WriteFile((folder / "ro.txt").string(), "x");
    fs::permissions(folder / "ro.txt", fs::perms::owner_read);
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "locked/inner");
    WriteFile((folder / "locked/inner/f").string(), "y");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    WriteFile((root.Path() / "outside/keep").string(), "z");
    fs::create_directory_symlink(root.Path() / "outside", folder / "link");

    EXPECT_NE(DeleteDirectoryWithR(folder.string()), 0);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(root.Path() / "outside/keep"));
    EXPECT_EQ(DeleteDirectoryWithR(folder.string()), 0);
    EXPECT_EQ(DeleteDirectoryWithR(""), 0);
}

TEST(ModeFlagsTest, StayAsTheLastExportLeftThem) {
    lumo::SetLatheMode(1);
    lumo::SetSiemensMode(1);
    EXPECT_EQ(lumo::GetLatheMode(), 1);
    EXPECT_EQ(lumo::GetSiemensMode(), 1);
    lumo::SetLatheMode(0);
    lumo::SetSiemensMode(0);
    EXPECT_EQ(lumo::GetLatheMode(), 0);
}

}  // namespace
