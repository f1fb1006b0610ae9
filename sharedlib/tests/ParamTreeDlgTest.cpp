// The parameter tree dialog driven through its exports, with the real language files: what each
// page shows, what comes back after OK, and what Cancel, Default and refused values do.
#include "ModalDriver.h"
#include "ScriptedChooser.h"
#include "SelectArgTable.h"
#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ColorChooser.h"
#include "sharedlib/dialogs/ColorListCBox.h"
#include "sharedlib/dialogs/ColourPicker.h"
#include "sharedlib/dialogs/MacColorRecord.h"
#include "sharedlib/dialogs/MillingMacColor.h"
#include "sharedlib/dialogs/OperationTestParSetDlg.h"
#include "sharedlib/dialogs/OutputParSetDlg.h"
#include "sharedlib/dialogs/ParamEnvir.h"
#include "sharedlib/dialogs/ParamGCodeProgram.h"
#include "sharedlib/dialogs/ParamLatheOper.h"
#include "sharedlib/dialogs/ParamMillOper.h"
#include "sharedlib/dialogs/ParamSettingTreeDlg.h"
#include "sharedlib/dialogs/ParamSpeedCtrl.h"
#include "sharedlib/dialogs/ParamTreeExports.h"
#include "sharedlib/dialogs/SpinButton.h"
#include "sharedlib/dialogs/TurningMacColor.h"
#include "sharedlib/dialogs/ViewColorSetting.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include <optional>

using lumo::MacColorRecord;
using lumotest::SaveShot;
using lumotest::WhenModal;

namespace {

using lumotest::ScriptedChooser;

// Every argument of SelectLathe2ForFANUC.
struct LatheFanucArgs {
    // The start values are ones the pages can show unchanged, so OK without an edit must return
    // them exactly. The turret is given as a number of positions, not as the index of a button.
    int programProtect = 1, step = 3, acceleration = 2, precision = 2;
    double start = 30, end = 300;
    int background = int(kt::RGB(1, 2, 3)), toolPost = 1, turret = 12, pulse = 1, closeDoor = 0, toolChange = 4,
        clamping = 6, panelTips = 1, single = 1;
    // The first four values are packed colours, the next six are scores, then come the total score
    // and the buffer size. The Output page tests use the same order.
    std::array<int, 12> output{int(kt::RGB(0, 0, 0)), int(kt::RGB(0, 128, 128)), int(kt::RGB(128, 128, 0)),
                               int(kt::RGB(192, 0, 0)), 1, 2, 3, 4, 5, 6, 120, 5000};
    // The export receives these as one float pointer to the first record, so the records must lie
    // next to each other, one for each of the twelve tools listed.
    std::array<MacColorRecord, 12> records{};
    float defaultWorkpiece[3] = {0.5f, 0.5f, 0.5f};
    int metal = 0, g00 = 1;
    std::array<unsigned char, 6> viewBackgrounds{10, 20, 30, 40, 50, 60};
    std::array<unsigned char, 3> gcodeView{70, 80, 90};

    // Addresses of the members are passed, so what the dialog accepts is written straight into
    // this struct. The order must match the export's parameter list, and since most are int
    // pointers the compiler would not notice two swapped ones.
    int Call() {
        int* o = output.data();
        return SelectLathe2ForFANUC(&programProtect, &step, &acceleration, &precision, &start, &end, &background,
                                    &toolPost, &turret, &pulse, &closeDoor, &toolChange, &clamping, &panelTips,
                                    &single, o, o + 1, o + 2, o + 3, o + 4, o + 5, o + 6, o + 7, o + 8, o + 9,
                                    o + 10, o + 11, &records[0].path[0], defaultWorkpiece, &metal, &g00,
                                    viewBackgrounds.data(), gcodeView.data());
    }
};

// Lets a test compare the arguments before and after a call in one step. The records are compared
// by bytes, so their two reserved floats count too, and a colour that came back only nearly equal
// is reported as a change.
bool operator==(const LatheFanucArgs& a, const LatheFanucArgs& b) {
    auto bytes = [](const LatheFanucArgs& x) {
        return std::make_tuple(x.programProtect, x.step, x.acceleration, x.precision, x.start, x.end, x.background,
                               x.toolPost, x.turret, x.pulse, x.closeDoor, x.toolChange, x.clamping, x.panelTips,
                               x.single, x.output, x.metal, x.g00, x.viewBackgrounds, x.gcodeView);
    };
    return bytes(a) == bytes(b) && std::memcmp(a.records.data(), b.records.data(), sizeof(a.records)) == 0;
}

// Every argument of SelectMillCenterForSIEMENS.
struct MillSiemensArgs {
    // Acceleration and single are stored the other way round from what the dialog shows:
    // acceleration 1 appears as slider position 5, and single 1 as an unticked Multiple check.
    int step = 1, acceleration = 1, precision = 1, background = 0, closeDoor = 1, coolant = 0, spindle = 1,
        toolChange = 3, panelTips = 0, single = 1, magazine = 1;
    int Call() {
        return SelectMillCenterForSIEMENS(&step, &acceleration, &precision, &background, &closeDoor, &coolant,
                                          &spindle, &toolChange, &panelTips, &single, &magazine);
    }
};

// Reads the caption of a label or button by control id. An id that is absent, or that belongs to
// another kind of control, gives an empty string, because qobject_cast passes null through. The
// page must be a CLumoDialog, since that cast is not checked.
QString ChildText(QWidget* page, int id) {
    QWidget* control = dynamic_cast<CLumoDialog*>(page)->GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    return {};
}

// Opens a page the way a click on its tree entry does. Group and entry count from 0 and must
// exist. Making the item current first lets the tree bring it into view, so that visualItemRect
// yields a real position in the viewport to click on.
void ShowEntry(CParamSettingTreeDlg& dialog, int group, int entry) {
    QTreeWidgetItem* item = dialog.Tree()->topLevelItem(group)->child(entry);
    dialog.Tree()->setCurrentItem(item);
    dialog.OnTreeClick(dialog.Tree()->visualItemRect(item).center());
}

// Gives each test the installed language files in English, a recorder for message texts and a
// colour chooser with scripted answers. Both helpers live as long as the test, so their contents
// add up over several dialogs unless the test clears them.
class ParamTreeDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLanIniPath(KT_DIST_DIR "/common");
        SetLUMODllLanguage(1);
    }
    // Folder, language and the two machine modes are library-wide, and the exports change the
    // modes themselves. Without this reset, a test could pass or fail depending on which one ran
    // before it.
    void TearDown() override {
        SetLanIniPath("");
        SetLUMODllLanguage(0);
        lumo::SetLatheMode(0);
        lumo::SetSiemensMode(0);
    }
    lumotest::BoxRecorder boxes;
    ScriptedChooser chooser;
};

TEST_F(ParamTreeDlgTest, LatheFanucTurretCrossesAsPositionsAndEveryGroupShows) {
    LatheFanucArgs args;
    // The blue part is the tool number in steps of 1/255, which makes the rows distinguishable:
    // index 5 must show as (255, 0, 5). The reserved floats 7 and 8 are there to show that they
    // survive the round trip.
    for (int t = 0; t < 12; ++t) args.records[size_t(t)] = {{1.0f, 0.0f, float(t) / 255.0f}, 7.0f, {0.0f, 1.0f, 0.0f}, 8.0f};
    const LatheFanucArgs before = args;
    int result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Machine Parameters");
        EXPECT_EQ(dialog.DefaultButton()->text(), "Default");
        ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 6);
        EXPECT_EQ(dialog.Tree()->topLevelItem(5)->child(1)->text(0), "View colours");
        // Only the operation page that fits the machine mode is created. The other accessor
        // returns null, so code using these pages has to know the mode or test the pointer.
        ASSERT_NE(dialog.LatheOperPage(), nullptr);
        EXPECT_EQ(dialog.MillOperPage(), nullptr);
        EXPECT_EQ(dialog.CurrentPage(), dialog.LatheOperPage());
        // Twelve positions correspond to button 2. The dialog works with the button index, the
        // export with the number of positions, and the conversion must be undone on OK.
        EXPECT_EQ(dialog.LatheOperPage()->TurretGroup()->checkedId(), 2);
        EXPECT_EQ(dialog.LatheOperPage()->ToolChangeSlider()->value(), 4);
        EXPECT_FALSE(dialog.LatheOperPage()->ProgramProtectCheck()->isHidden());
        EXPECT_EQ(dialog.OutputPage()->BufferList()->currentText(), "5000");
        EXPECT_EQ(dialog.TurnColorPage()->PathList()->count(), 12);
        EXPECT_EQ(dialog.TurnColorPage()->PathList()->item(0)->text(), "    T1");
        EXPECT_EQ(dialog.TurnColorPage()->PathList()->GetItemColor(5), kt::RGB(255, 0, 5));
        EXPECT_EQ(dialog.ViewColorPage()->m_byColors[4], 50);
        EXPECT_FALSE(dialog.EnvirPage()->AngleGroup()->isHidden());
        EXPECT_EQ(dialog.EnvirPage()->StartAngleEdit()->text(), "30");
        // Null marks a group with a single entry. It ends the inner loop, so ShowEntry is not
        // asked for a second child that does not exist.
        const char* names[6][2] = {{"i20_tree_lathe_operation", nullptr}, {"i20_tree_gcode", nullptr},
                                   {"i20_tree_environment_lathe", nullptr}, {"i20_tree_speed", nullptr},
                                   {"i20_tree_output", nullptr}, {"i20_tree_turning_colours", "i20_tree_view_colours"}};
        for (int g = 0; g < 6; ++g)
            for (int e = 0; e < 2 && names[g][e]; ++e) {
                ShowEntry(dialog, g, e);
                EXPECT_FALSE(dialog.CurrentPage() == nullptr);
                EXPECT_TRUE(SaveShot(dialog, names[g][e]));
            }
        dialog.accept();
    }, [&] { return args.Call(); });
    EXPECT_EQ(result, 1);
    // This covers the colours as well: a float is turned into a byte for the list and must come
    // back as the same float, bit for bit.
    EXPECT_TRUE(args == before) << "nothing changed, everything comes back as it went in";
    EXPECT_TRUE(boxes.texts.empty());

    // Six positions are no turret of the page: it opens as eight and comes back as 8.
    args.turret = 6;
    result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        EXPECT_EQ(dialog.LatheOperPage()->TurretGroup()->checkedId(), 1);
        dialog.accept();
    }, [&] { return args.Call(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(args.turret, 8);

    // Cancel after changes leaves every value untouched.
    const LatheFanucArgs kept = args;
    result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        dialog.LatheOperPage()->TurretGroup()->button(3)->setChecked(true);
        dialog.EnvirPage()->PanelTipsCheck()->setChecked(false);
        // Default is pressed on top of the manual changes, to show that it too acts on the
        // dialog's own values and reaches the caller only through OK.
        dialog.OnDefault();
        dialog.reject();
    }, [&] { return args.Call(); });
    // This export reports a cancel as -1. The values differ between exports: MsgOutputParSet gives
    // 1, while TurnMacColorSet and SetOperationTestParam give 0.
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(args == kept);
}

TEST_F(ParamTreeDlgTest, MillSiemensSlidersAndNegatedOptions) {
    MillSiemensArgs args;
    int result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        ASSERT_NE(dialog.MillOperPage(), nullptr);
        // The slider runs against the stored value, with stored = 6 - slider. The 1 passed in
        // shows as 5, and the position 2 set below comes back as 4.
        EXPECT_EQ(dialog.SpeedPage()->AccelerationSlider()->value(), 5);
        EXPECT_FALSE(dialog.EnvirPage()->MultipleCheck()->isChecked());
        // SIEMENS: no program-protect switch, the pulse check without its frame.
        EXPECT_TRUE(dialog.MillOperPage()->ProgramProtectCheck()->isHidden());
        EXPECT_TRUE(dialog.GCodePage()->PulseFrame()->isHidden());
        EXPECT_FALSE(dialog.GCodePage()->PulseCheck()->isHidden());
        EXPECT_TRUE(dialog.EnvirPage()->AngleGroup()->isHidden());
        EXPECT_EQ(dialog.MillOperPage()->MagazineGroup()->checkedId(), 1);
        EXPECT_TRUE(SaveShot(dialog, "i20_tree_mill_operation_siemens"));
        ShowEntry(dialog, 5, 0);
        EXPECT_EQ(dialog.CurrentPage(), dialog.MillColorPage());
        EXPECT_EQ(dialog.MillColorPage()->PathList()->count(), 25);
        EXPECT_TRUE(SaveShot(dialog, "i20_tree_milling_colours"));
        ShowEntry(dialog, 3, 0);
        // The step read-out follows the user's moves only.
        EXPECT_EQ(dialog.SpeedPage()->StepLabel()->text(), "Machining step");
        // triggerAction behaves like a move by the user and emits actionTriggered, which setValue
        // does not. The caption gains its number only after such a move.
        dialog.SpeedPage()->StepSlider()->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(dialog.SpeedPage()->StepLabel()->text(), "Machining step: 20");
        dialog.SpeedPage()->AccelerationSlider()->setValue(2);
        dialog.EnvirPage()->MultipleCheck()->setChecked(true);
        dialog.MillOperPage()->MagazineGroup()->button(0)->setChecked(true);
        dialog.accept();
    }, [&] { return args.Call(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(args.acceleration, 4);
    // Ticking Multiple turns single off, so the stored value is the negation of the check.
    EXPECT_EQ(args.single, 0);
    EXPECT_EQ(args.step, 20);
    EXPECT_EQ(args.magazine, 0);
    EXPECT_EQ(args.spindle, 1);
    // Both modes were set by the export, not by the test, and they remain in force after the
    // dialog has closed.
    EXPECT_EQ(lumo::GetLatheMode(), 0);
    EXPECT_EQ(lumo::GetSiemensMode(), 1);
}

TEST_F(ParamTreeDlgTest, LatheSectorIsCheckedBeforeTheDialogCloses) {
    LatheFanucArgs args;
    // The pair is already in the wrong order when the dialog opens. Loading accepts it, and the
    // check comes only with OK.
    args.start = 120;
    args.end = 100;
    int result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        struct Case {
            const char* start;
            const char* end;
            const char* message;
        };
        // One row per check: order of the angles, range of 0 to 360, and text that is no number.
        // In the second row the order is right, so only the range can be the reason.
        const Case cases[] = {{"120", "100", "The end angle must be greater than the start angle."},
                              {"120", "400", "The start and end angles must lie between 0 and 360 degrees."},
                              {"abc", "200", "Please enter a number."}};
        for (const Case& c : cases) {
            // The recorder belongs to the fixture and keeps earlier texts, so it is emptied to
            // make the count of one apply to this row.
            boxes.texts.clear();
            dialog.EnvirPage()->StartAngleEdit()->setText(c.start);
            dialog.EnvirPage()->EndAngleEdit()->setText(c.end);
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible()) << c.start << " " << c.end;
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], c.message);
        }
        dialog.EnvirPage()->StartAngleEdit()->setText("90");
        dialog.EnvirPage()->EndAngleEdit()->setText("270.5");
        // This accept has to succeed, since the export returns only when the dialog closes. The
        // end angle of 270.5 also shows that fractions are kept.
        dialog.accept();
    }, [&] { return args.Call(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(args.start, 90);
    EXPECT_EQ(args.end, 270.5);
}

TEST_F(ParamTreeDlgTest, TreeClicksSwitchPagesOnlyOnChildEntries) {
    // No export is involved here, so the test sets the modes itself, and does so before the
    // constructor runs.
    lumo::SetLatheMode(0);
    lumo::SetSiemensMode(0);
    CParamSettingTreeDlg dialog;
    // The dialog is shown without a modal loop, which lets the test call it directly. It has to be
    // visible so that the tree has a layout and visualItemRect gives usable positions.
    dialog.show();
    ASSERT_TRUE(dialog.IsInitialised());
    QTreeWidget* tree = dialog.Tree();
    ShowEntry(dialog, 2, 0);
    EXPECT_EQ(dialog.CurrentPage(), dialog.EnvirPage());
    dialog.OnTreeClick(tree->visualItemRect(tree->topLevelItem(4)).center());
    EXPECT_EQ(dialog.CurrentPage(), dialog.EnvirPage()) << "a root entry keeps the page";
    ShowEntry(dialog, 5, 1);
    EXPECT_EQ(dialog.CurrentPage(), dialog.ViewColorPage());
    // The point lies two pixels above the bottom of the viewport. The check relies on the tree
    // being taller than its entries, so that no item is found there.
    dialog.OnTreeClick(QPoint(5, tree->viewport()->height() - 2));
    EXPECT_EQ(dialog.CurrentPage(), nullptr) << "below the last entry every page hides";
    // A group index of -1 is allowed and shows no page, the same result as a click on empty space.
    dialog.ShowPage(-1, 0);
    EXPECT_EQ(dialog.CurrentPage(), nullptr);
    // Pages sit right of the tree.
    EXPECT_EQ(dialog.EnvirPage()->x(), tree->width() - 2 * tree->frameWidth() + 10);
    EXPECT_EQ(dialog.EnvirPage()->y(), 0);
    dialog.reject();
}

TEST_F(ParamTreeDlgTest, DefaultRestoresTheTablesButNotTheMachineColours) {
    lumotest::TempDir data;
    // The test needs a settings file of its own, so it builds a complete data folder: the real
    // language files are copied, because the path set below replaces the installed one for the
    // texts too.
    std::filesystem::copy(KT_DIST_DIR "/common/lang", data / "lang", std::filesystem::copy_options::recursive);
    // Only the first background colour is given. The remaining defaults must therefore come from
    // the built-in values, which is what the mixed result 1, 2, 3, 125, 190, 254 shows further
    // down.
    lumotest::WriteFile(data / "general.ini", "[DEFAULT]\nMACBGCOLOR1=1 2 3\n");
    SetLanIniPath(data.Str().c_str());
    SetLUMODllLanguage(1);

    // The values on pages that Default resets are chosen to differ from their defaults, so a field
    // that was skipped stands out. Pulse is the exception: its page keeps what it had.
    int programProtect = 1, step = 2, acceleration = 2, precision = 3, background = 77, closeDoor = 0, coolant = 0,
        spindle = 1, pulse = 1, toolChange = 2, panelTips = 1, single = 0, magazine = 1;
    std::array<int, 12> output{1, 2, 3, 4, 9, 9, 9, 9, 9, 9, 150, 20000};
    std::array<MacColorRecord, 25> records{};
    int g00 = 1;
    unsigned char view[6] = {9, 9, 9, 9, 9, 9}, gcode[3] = {9, 9, 9};
    int* o = output.data();
    int result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        // This repaints the row without going through the chooser. The page's stored colour stays
        // as it was, so OK must return 0 for this record and not 5/255.
        dialog.MillColorPage()->PathList()->SetItemColor(0, kt::RGB(5, 5, 5));
        dialog.OnDefault();
        // The controls are checked before OK and the caller's values after it. A failure thus
        // tells whether loading the defaults or writing them back went wrong.
        EXPECT_EQ(dialog.SpeedPage()->StepSlider()->value(), 5);
        EXPECT_EQ(dialog.OutputPage()->BufferList()->currentText(), "10000");
        EXPECT_EQ(dialog.OutputPage()->Scores().Edit(6)->text(), "100");
        EXPECT_EQ(dialog.OutputPage()->ErrorPicker()->GetColour(), kt::RGB(192, 0, 0));
        EXPECT_TRUE(dialog.MillOperPage()->CoolantCheck()->isChecked());
        EXPECT_EQ(dialog.MillOperPage()->ToolChangeSlider()->value(), 10);
        ShowEntry(dialog, 4, 0);
        EXPECT_TRUE(SaveShot(dialog, "i20_tree_output_defaults"));
        dialog.accept();
    }, [&] {
        return SelectMillCeneterForFANUC(&programProtect, &step, &acceleration, &precision, &background, &closeDoor,
                                         &coolant, &spindle, &pulse, &toolChange, &panelTips, &single, &magazine, o,
                                         o + 1, o + 2, o + 3, o + 4, o + 5, o + 6, o + 7, o + 8, o + 9, o + 10, o + 11,
                                         &records[0].path[0], &g00, view, gcode);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(step, 5);
    EXPECT_EQ(acceleration, 1);  // slider 5
    EXPECT_EQ(precision, 1);
    EXPECT_EQ(background, int(kt::RGB(0, 64, 0)));
    EXPECT_EQ(panelTips, 0);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(programProtect, 0);
    EXPECT_EQ(closeDoor, 1);
    EXPECT_EQ(coolant, 1);
    EXPECT_EQ(spindle, 0);
    EXPECT_EQ(magazine, 0);
    EXPECT_EQ(toolChange, 10);
    EXPECT_EQ(pulse, 1) << "the G-code page keeps its values";
    // Default replaces all twelve output values: four colours, scores of 2 for the first three and
    // 3 for the next three, a total of 100 and a buffer of 10000.
    EXPECT_EQ(output, (std::array<int, 12>{0, int(kt::RGB(0, 128, 128)), int(kt::RGB(128, 128, 0)),
                                           int(kt::RGB(192, 0, 0)), 2, 2, 2, 3, 3, 3, 100, 10000}));
    EXPECT_EQ(std::vector<unsigned char>(view, view + 6), (std::vector<unsigned char>{1, 2, 3, 125, 190, 254}));
    EXPECT_EQ(std::vector<unsigned char>(gcode, gcode + 3), (std::vector<unsigned char>{255, 255, 255}));
    EXPECT_EQ(records[0].path[0], 0.0f) << "colours are kept, only the row was repainted";
    EXPECT_EQ(g00, 1);
}

TEST_F(ParamTreeDlgTest, OutputValuesOutOfRangeKeepTheDialogOpen) {
    // The colours are the small distinct numbers 0 to 3, so two pickers connected the wrong way
    // round would be noticed. The buffer of 3000 is no entry of the list; it opens as 5000 and is
    // returned as 5000.
    std::array<int, 12> v{0, 1, 2, 3, 2, 2, 2, 3, 3, 3, 100, 3000};
    auto call = [&] {
        return MsgOutputParSet(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    };
    int result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        COutputParSetDlg* page = dialog.OutputPage();
        EXPECT_EQ(page->BufferList()->currentText(), "5000");
        EXPECT_EQ(page->GeneralPicker()->GetColour(), 1u);
        struct Case {
            int edit;
            const char* text;
            const char* message;
        };
        // Edit 6 is the total with a range of 20 to 200; edits 0 to 5 are scores with a range of 0
        // to 20. The value 201 is the first one above the upper limit, and 21 likewise for a
        // score.
        const Case cases[] = {{6, "10", "Please enter a whole number from 20 to 200."},
                              {6, "201", "Please enter a whole number from 20 to 200."},
                              {2, "21", "Please enter a whole number from 0 to 20."},
                              {0, "x", "Please enter a number."}};
        for (const Case& c : cases) {
            boxes.texts.clear();
            page->Scores().Edit(c.edit)->setText(c.text);
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible()) << c.text;
            EXPECT_EQ(dialog.CurrentPage(), page);
            // Refused names the field that stopped the OK, so the test can tell that the right
            // edit was blamed and not just that some message appeared.
            EXPECT_EQ(page->Scores().Refused(), page->Scores().Edit(c.edit));
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], c.message);
            // The field gets a valid value again. Otherwise the next row could be stopped by this
            // old error instead of by its own.
            page->Scores().Edit(c.edit)->setText(c.edit == 6 ? "100" : "2");
        }
        // The arrows keep to the range.
        page->Scores().Edit(6)->setText("199");
        // The first step goes from 199 to 200 and the second must stay there. The lower end is
        // tried in the same way with a step down from 0.
        page->Scores().Spin(6)->Step(1);
        page->Scores().Spin(6)->Step(1);
        EXPECT_EQ(page->Scores().Edit(6)->text(), "200");
        page->Scores().Edit(3)->setText("0");
        page->Scores().Spin(3)->Step(-1);
        EXPECT_EQ(page->Scores().Edit(3)->text(), "0");
        chooser.answer = kt::RGB(9, 8, 7);
        page->WarningPicker()->click();
        dialog.accept();
    }, call);
    EXPECT_EQ(result, 1);
    // Only four values differ from the input: the warning colour from the chooser, the fourth
    // score stepped at 0, the total at 200 and the buffer that moved to a list entry.
    EXPECT_EQ(v, (std::array<int, 12>{0, 1, int(kt::RGB(9, 8, 7)), 3, 2, 2, 2, 0, 3, 3, 200, 5000}));
    EXPECT_EQ(chooser.initialColour, 2u) << "the picker starts from its colour";

    // Cancel gives 1 with the twelve values as they came; a buffer above the list opens as its
    // last entry.
    v[11] = 25000;
    const auto before = v;
    result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        EXPECT_EQ(dialog.OutputPage()->BufferList()->currentText(), "20000");
        dialog.OutputPage()->Scores().Edit(0)->setText("7");
        dialog.reject();
    }, call);
    // The result of 1 does not tell OK from Cancel for this export, so a caller can see a cancel
    // only by the unchanged values. Here the typed 7 is dropped and even the buffer of 25000
    // stays.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(v, before);
}

TEST_F(ParamTreeDlgTest, OperationTestScoresStayOpenUntilInRange) {
    // The total of 10 is below the allowed 20. It is loaded and shown as it is, and the first OK
    // is refused because of it.
    int w1 = 1, w2 = 2, w3 = 3, e1 = 4, e2 = 5, e3 = 6, total = 10;
    // Lathe mode is switched on beforehand to show that the export sets it back to 0 itself, which
    // is checked after the call.
    lumo::SetLatheMode(1);
    int result = WhenModal<COperationTestParSetDlg>([&](COperationTestParSetDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Scoring");
        EXPECT_EQ(dialog.Scores().Edit(6)->text(), "10");
        EXPECT_EQ(ChildText(&dialog, 1432), "Total score");
        EXPECT_EQ(ChildText(&dialog, 1), "OK");
        EXPECT_TRUE(SaveShot(dialog, "i20_operation_test"));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "Please enter a whole number from 20 to 200.");
        dialog.Scores().Edit(6)->setText("50");
        // 20 is the highest score allowed, so this also checks that the upper limit is inclusive.
        dialog.Scores().Edit(0)->setText("20");
        dialog.accept();
    }, [&] { return SetOperationTestParam(&w1, &w2, &w3, &e1, &e2, &e3, &total); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lumo::GetLatheMode(), 0);
    EXPECT_EQ(std::make_tuple(w1, w2, w3, e1, e2, e3, total), std::make_tuple(20, 2, 3, 4, 5, 6, 50));

    result = WhenModal<COperationTestParSetDlg>([&](COperationTestParSetDlg& dialog) {
        dialog.Scores().Edit(6)->setText("60");
        dialog.reject();
    }, [&] { return SetOperationTestParam(&w1, &w2, &w3, &e1, &e2, &e3, &total); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(total, 50);
    // One null pointer is enough to give 0 without showing a dialog. That is the same value as a
    // cancel, so the caller cannot tell the two apart.
    EXPECT_EQ(SetOperationTestParam(&w1, nullptr, &w3, &e1, &e2, &e3, &total), 0);
}

TEST_F(ParamTreeDlgTest, MachineColoursArePickedPerToolAndRestored) {
    std::array<MacColorRecord, 25> records{};
    // Blue paths and white workpieces differ from the red and the default colour used below, so a
    // changed row can be told from an untouched one. The reserved 5 and 6 must come back as they
    // are.
    for (MacColorRecord& r : records) r = {{0.0f, 0.0f, 1.0f}, 5.0f, {1.0f, 1.0f, 1.0f}, 6.0f};
    int g00 = 0;
    int result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        CMillingMacColor* page = dialog.MillColorPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PathList()->GetItemColor(24), kt::RGB(0, 0, 255));
        chooser.answer = kt::RGB(255, 0, 0);
        page->PickRow(CMacColorPage::IDC_PATH_LIST, 2);
        EXPECT_EQ(chooser.initialColour, 0u) << "the chooser starts from black";
        // Valid rows are 0 to 24, so -1 and 25 lie just outside on either side. Three picks have
        // been made by now, and the chooser is expected to have run twice.
        page->PickRow(CMacColorPage::IDC_PATH_LIST, -1);
        page->PickRow(CMacColorPage::IDC_WORKPIECE_LIST, 25);
        EXPECT_EQ(chooser.runs, 2);
        page->WorkpieceDefaultButton()->click();
        EXPECT_EQ(page->WorkpieceList()->GetItemColor(7), kt::RGB(128, 25, 128));
        // An empty answer stands for a cancel in the chooser. The default colour set just before
        // must survive the following pick, which the 25/255 checked after the call confirms.
        chooser.answer.reset();
        page->PickRow(CMacColorPage::IDC_WORKPIECE_LIST, 0);  // Cancel in the chooser
        page->G00Check()->setChecked(true);
        dialog.accept();
    }, [&] { return MillMacColorSet(&records[0].path[0], &g00); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(g00, 1);
    EXPECT_EQ(records[2].path[0], 1.0f);
    EXPECT_EQ(records[2].path[2], 0.0f);
    // The neighbour of the picked row is still blue, so the pick went to row 2 alone.
    EXPECT_EQ(records[3].path[2], 1.0f);
    EXPECT_EQ(records[0].workpiece[1], 25.0f / 255.0f);
    EXPECT_EQ(records[0].reserved1, 5.0f);
    EXPECT_EQ(records[24].reserved2, 6.0f);

    // After an export that set lathe mode the tree holds the turning page: the milling colours
    // come back as they went in.
    lumo::SetLatheMode(1);
    const auto before = records;
    result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        EXPECT_EQ(dialog.MillColorPage(), nullptr);
        ASSERT_NE(dialog.TurnColorPage(), nullptr);
        dialog.accept();
    }, [&] { return MillMacColorSet(&records[0].path[0], &g00); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::memcmp(records.data(), before.data(), sizeof(records)), 0);

    // Turning: 8 records; the workpiece default button uses the default colour passed in.
    std::array<MacColorRecord, 8> turning{};
    float defaultColour[3] = {0.0f, 0.0f, 1.0f};
    int metal = 0, turnG00 = 0;
    result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        CTurningMacColor* page = dialog.TurnColorPage();
        // The records are all zero, which is black, yet row 10 lies beyond the eight records and
        // shows the default colour passed in.
        EXPECT_EQ(page->WorkpieceList()->GetItemColor(10), kt::RGB(0, 0, 255));
        page->PathList()->SetItemColor(0, kt::RGB(1, 1, 1));
        // The button sets real colours, unlike the repaint above it: the first path comes back
        // with a red part of 1.0, not 1/255.
        page->PathDefaultButton()->click();
        page->WorkpieceDefaultButton()->click();
        page->MetalColourCheck()->setChecked(true);
        ShowEntry(dialog, 5, 0);
        EXPECT_TRUE(SaveShot(dialog, "i20_tree_turning_colours_defaults"));
        dialog.accept();
    }, [&] { return TurnMacColorSet(&turning[0].path[0], defaultColour, &metal, &turnG00); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(metal, 1);
    EXPECT_EQ(turning[0].path[0], 1.0f);
    EXPECT_EQ(turning[7].workpiece[2], 1.0f);
    EXPECT_EQ(defaultColour[2], 1.0f);
    result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) { dialog.reject(); },
                                             [&] { return TurnMacColorSet(&turning[0].path[0], defaultColour, &metal, &turnG00); });
    EXPECT_EQ(result, 0);
}

// The exports hand their arguments on in their own order: each one arrives in the dialog where
// the table says, and Cancel writes nothing back.
TEST_F(ParamTreeDlgTest, EveryExportCarriesItsArgumentsIntoTheDialog) {
    using namespace selecttable;
    using Call = std::function<int(void* const*)>;
    // The table keeps its arguments as untyped pointers. These four helpers restore the type an
    // export expects, and a wrong letter would make it read the memory as another type.
    auto I = [](void* p) { return static_cast<int*>(p); };
    auto D = [](void* p) { return static_cast<double*>(p); };
    auto F = [](void* p) { return static_cast<float*>(p); };
    auto B = [](void* p) { return static_cast<unsigned char*>(p); };
    // The order has to be that of Columns(), because one index picks both the call and its column.
    // The two entries at the end are the lathe exports that set their own mode.
    const Call calls[] = {
        [&](void* const* a) {
            return SelectMillCenterForSIEMENS(I(a[0]), I(a[1]), I(a[2]), I(a[3]), I(a[4]), I(a[5]), I(a[6]), I(a[7]),
                                              I(a[8]), I(a[9]), I(a[10]));
        },
        [&](void* const* a) {
            return SelectMillCeneterForFANUC(I(a[0]), I(a[1]), I(a[2]), I(a[3]), I(a[4]), I(a[5]), I(a[6]), I(a[7]),
                I(a[8]), I(a[9]), I(a[10]), I(a[11]), I(a[12]), I(a[13]), I(a[14]), I(a[15]), I(a[16]), I(a[17]),
                I(a[18]), I(a[19]), I(a[20]), I(a[21]), I(a[22]), I(a[23]), I(a[24]), F(a[25]), I(a[26]), B(a[27]),
                B(a[28]));
        },
        [&](void* const* a) {
            // The last two parameters are modes passed by value, so slots 27 and 28 are read here
            // instead of being handed on as pointers.
            return SelectMillCenter(I(a[0]), I(a[1]), I(a[2]), I(a[3]), I(a[4]), I(a[5]), I(a[6]), I(a[7]), I(a[8]),
                I(a[9]), I(a[10]), I(a[11]), I(a[12]), I(a[13]), I(a[14]), I(a[15]), I(a[16]), I(a[17]), I(a[18]),
                I(a[19]), I(a[20]), I(a[21]), I(a[22]), I(a[23]), I(a[24]), F(a[25]), I(a[26]), *I(a[27]), *I(a[28]));
        },
        [&](void* const* a) {
            return SelectLathe(I(a[0]), I(a[1]), I(a[2]), I(a[3]), D(a[4]), D(a[5]), I(a[6]), I(a[7]), I(a[8]),
                I(a[9]), I(a[10]), I(a[11]), I(a[12]), I(a[13]), I(a[14]), I(a[15]), I(a[16]), I(a[17]), I(a[18]),
                I(a[19]), I(a[20]), I(a[21]), I(a[22]), I(a[23]), I(a[24]), I(a[25]), I(a[26]), F(a[27]), F(a[28]),
                I(a[29]), I(a[30]), *I(a[31]), *I(a[32]));
        },
        [&](void* const* a) {
            return SelectLathe2ForFANUC(I(a[0]), I(a[1]), I(a[2]), I(a[3]), D(a[4]), D(a[5]), I(a[6]), I(a[7]),
                I(a[8]), I(a[9]), I(a[10]), I(a[11]), I(a[12]), I(a[13]), I(a[14]), I(a[15]), I(a[16]), I(a[17]),
                I(a[18]), I(a[19]), I(a[20]), I(a[21]), I(a[22]), I(a[23]), I(a[24]), I(a[25]), I(a[26]), F(a[27]),
                F(a[28]), I(a[29]), I(a[30]), B(a[31]), B(a[32]));
        },
        [&](void* const* a) {
            // The two angles sit in slots 3 and 4, one earlier than for FANUC, because this export
            // has no program-protect argument at the front.
            return SelectLathe2ForSIEMENS(I(a[0]), I(a[1]), I(a[2]), D(a[3]), D(a[4]), I(a[5]), I(a[6]), I(a[7]),
                                          I(a[8]), I(a[9]), I(a[10]), I(a[11]), I(a[12]));
        },
    };
    const std::vector<Row> rows = Rows();
    for (size_t c = 0; c < std::size(calls); ++c) {
        // Adds the name of the export to failures inside the loop; otherwise they would all point
        // at the same lines.
        SCOPED_TRACE(std::string(Columns()[c].layout->name));
        Args args(Columns()[c].count);
        FillArgs(rows, c, args);
        // The copies are taken after FillArgs and before the call, so they hold exactly what the
        // export was given.
        const std::vector<int> ints = args.ints;
        const std::vector<double> doubles = args.doubles;
        int result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
            // Checks the values the dialog loaded while it is open. Two arguments swapped on the
            // way in show up here, which a cancelled call could not reveal from outside.
            ExpectLoaded(rows, c, dialog.m_values, args);
            // The modes passed by value are 0: a lathe export then shows the milling pages.
            EXPECT_EQ(dialog.LatheOperPage() != nullptr, c >= 4);
            dialog.reject();
        }, [&] { return calls[c](args.ptrs.data()); });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(args.ints, ints);
        EXPECT_EQ(args.doubles, doubles);
    }
    // The third pointer is null, so the export must give -1 without opening a dialog. It is called
    // directly, since WhenModal would report that no dialog appeared.
    std::vector<int> missing(11, 0);
    EXPECT_EQ(SelectMillCenterForSIEMENS(&missing[0], &missing[1], nullptr, &missing[3], &missing[4], &missing[5],
                                         &missing[6], &missing[7], &missing[8], &missing[9], &missing[10]), -1);
}

TEST_F(ParamTreeDlgTest, ChineseCaptions) {
    // SetUp chose English, so the language is changed before the call. TearDown sets the same
    // value 0, and nothing needs to be restored here.
    SetLUMODllLanguage(0);
    LatheFanucArgs args;
    int result = WhenModal<CParamSettingTreeDlg>([&](CParamSettingTreeDlg& dialog) {
        // The literals hold UTF-8 text and are converted explicitly to a QString for the
        // comparison.
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("机床参数设置"));
        EXPECT_EQ(ChildText(dialog.LatheOperPage(), 1375), QString::fromUtf8("十二工位刀塔"));
        EXPECT_EQ(ChildText(&dialog, 2), QString::fromUtf8("取消"));
        EXPECT_TRUE(SaveShot(dialog, "i20_tree_lathe_operation_cn"));
        ShowEntry(dialog, 4, 0);
        EXPECT_EQ(ChildText(dialog.OutputPage(), 1432), QString::fromUtf8("总分"));
        EXPECT_TRUE(SaveShot(dialog, "i20_tree_output_cn"));
        ShowEntry(dialog, 2, 0);
        EXPECT_TRUE(SaveShot(dialog, "i20_tree_environment_cn"));
        dialog.reject();
    }, [&] { return args.Call(); });
    EXPECT_EQ(result, -1);
}

}  // namespace
