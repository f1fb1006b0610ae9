/*
 * Tests the milling workpiece setup on two levels: the arithmetic between a machine register and
 * the workpiece origin shown for it, and the dialog itself, reached through its SIEMENS and FANUC
 * exports. A dialog test passes in-out values to an export by pointer, while the action given to
 * WhenModal edits fields by control id and ends the dialog with accept or reject. What the caller
 * got back is checked after the export returns. Unit and language are library-wide settings, so
 * they are set before the call that should see them.
 */
#include "ModalDriver.h"
#include "SetupDialogTest.h"
#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/MillingOrigin.h"
#include "sharedlib/dialogs/OpenFileChooser.h"
#include "sharedlib/dialogs/SetupExports.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <cstring>

using lumotest::TempDir;
using lumotest::WriteFile;

namespace {

// Copies the object's memory as it stands, so numbers reach the test file in the byte order of the
// machine running the test.
std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// A milling ".wp" header followed by a little height-field data.
std::string MillingWp(int shape, double length, double width, double height, int material) {
    // Joining the fields one by one keeps struct padding out of the file. Shape starts at byte 4,
    // length at 8, width at 16, height at 24 and material at 32, which makes a header of 36 bytes
    // before the 16 data bytes.
    std::int32_t density = 3, s = shape, m = material;
    return Bytes(&density, 4) + Bytes(&s, 4) + Bytes(&length, 8) + Bytes(&width, 8) + Bytes(&height, 8) +
           Bytes(&m, 4) + std::string(16, '\x01');
}

std::string LangText(const char* section, const char* key) { return lumo::LangText(section, key); }

// The values of one call of MillingSettingForSIEMENS.
struct SiemensCall {
    // Run hands out the addresses of these members, so accepted values land here. A copy of the
    // struct taken before Run is therefore the reference for what had to stay unchanged.
    int shape = 0;
    double length = 100, width = 80, height = 40;
    int material = 3;
    int reg = 1;
    int activate = 0, replace = 0;
    WorkpieceFileRecord record;
    // Rows 0 to 3 belong to list entries 1 to 4, and row 4 is the fixed point, entry 5. Row 0 is
    // minus half of the 500 by 400 table, so its origin shows as 0 in X.
    double regs[5][3] = {{-250, -200, -300}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-240, -190, -310}};
    double clamp[2] = {0, 0};
    double angle = 0;
    int Run() {
        return MillingSettingForSIEMENS(&shape, &length, &width, &height, &material, &reg, 500, 400, 0, &activate,
                                        &replace, &record, regs[0], regs[1], regs[2], regs[3], regs[4], clamp, angle,
                                        0, 0, 0, 0, 0);
    }
};

QLineEdit* EditOf(CMillingSettingDlg& d, int id) { return d.Edit(id); }

using MillingSettingTest = lumotest::SetupDialogTest;

TEST(MillingOriginTest, RegisterAndOriginRoundTripForEveryTurnAndUnit) {
    struct Case {
        double angle;
        int unit;
        lumo::Vec3 reg;
        double height;  // shown
    };
    const Case cases[] = {
        {0, 0, {-250, -200, -300}, 40},   {90, 0, {-240, -190, -310}, 40}, {-90, 0, {12.5, -7.25, -1}, 15},
        {180, 0, {0, 0, 0}, 100},         {30, 0, {-123.456, 78.9, -45.6}, 33.3}, {270, 1, {-250, -200, -300}, 1.5},
        {45, 1, {10, 20, 30}, 2},
    };
    const double clamp[2] = {20, 30};
    for (const Case& c : cases) {
        SetLUMODllUnit(c.unit);
        for (int type : {0, 1, 2, 3}) {
            lumo::MillingPlacement p = lumo::PlacementFromClamp(500, 400, 10, clamp, c.angle, type, 60, 12, 8, 15, true);
            lumo::Vec3 origin = lumo::RegisterToOrigin(p, c.reg, c.height);
            lumo::Vec3 back = lumo::OriginToRegister(p, origin, c.height);
            // With inches in force, one step of the last shown decimal is 0.0001 inch, or 0.00254
            // mm, so the register can only come back that closely.
            const double tolerance = c.unit ? 0.0001 * 25.4 : 0.0001;  // the shown origin has 4 decimals
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(back[i], c.reg[i], tolerance) << "angle " << c.angle << " unit " << c.unit << " type " << type;
        }
    }
    // The unit outlives this test, and a plain TEST has no fixture to put it back, so millimetres
    // are restored by hand for the checks below and for later tests.
    SetLUMODllUnit(0);

    // Machine frame centre, no turn: the origin is the register seen from the workpiece corner, Z on the top face.
    lumo::MillingPlacement flat = lumo::PlacementFromClamp(500, 400, 0, clamp, 0, 1, 0, 0, 0, 15, false);
    // For type 1 the clamp position gives X and Y, and the last length, 15, gives the height at
    // which the workpiece rests.
    EXPECT_EQ(flat.place, (lumo::Vec3{20, 30, 15}));
    lumo::Vec3 o = lumo::RegisterToOrigin(flat, {-200, -150, -20}, 40);
    // 250 and 200 are half the table size. The results are 250 - 200 - 20 = 30 in X, 200 - 150 -
    // 30 = 20 in Y and -20 - 40 - 15 = -75 in Z.
    EXPECT_NEAR(o[0], 250 - 200 - 20, 1e-9);
    EXPECT_NEAR(o[1], 200 - 150 - 30, 1e-9);
    EXPECT_NEAR(o[2], -20 - 40 - 15, 1e-9);

    // A quarter turn: +10 mm machine X is -10 along the workpiece's Y; +10 mm machine Y is +10 along its X.
    lumo::MillingPlacement turned = lumo::PlacementFromClamp(500, 400, 0, clamp, 90, 0, 0, 0, 0, 0, false);
    // The turned case compares differences against this base, so the constant part of the
    // placement cancels out and only the direction of each axis is tested.
    lumo::Vec3 base = lumo::RegisterToOrigin(turned, {0, 0, 0}, 40);
    lumo::Vec3 movedX = lumo::RegisterToOrigin(turned, {10, 0, 0}, 40);
    lumo::Vec3 movedY = lumo::RegisterToOrigin(turned, {0, 10, 0}, 40);
    EXPECT_NEAR(movedX[0] - base[0], 0, 1e-4);
    EXPECT_NEAR(movedX[1] - base[1], -10, 1e-4);
    EXPECT_NEAR(movedY[0] - base[0], 10, 1e-4);
    EXPECT_NEAR(movedY[1] - base[1], 0, 1e-4);

    // Vice: the offset moves the reference point across the jaws, turned with the vice.
    lumo::MillingPlacement vice = lumo::PlacementFromClamp(500, 400, 0, clamp, 90, 2, 60, 12, 8, 15, false);
    // The offset of 8 across the jaws points along Y without a turn. After 90 degrees it points
    // along negative X, so X becomes 12 and Y stays 30. The height is 60 + 12 = 72.
    EXPECT_NEAR(vice.place[0], 20 - 8, 1e-12);
    EXPECT_NEAR(vice.place[1], 30, 1e-12);
    EXPECT_EQ(vice.place[2], 72);
    // Type 3 is a vice of one height only for FANUC controls.
    EXPECT_EQ(lumo::PlacementFromClamp(500, 400, 0, clamp, 0, 3, 60, 12, 8, 15, true).place[2], 60);
    EXPECT_EQ(lumo::PlacementFromClamp(500, 400, 0, clamp, 0, 3, 60, 12, 8, 15, false).place[2], 0);
}

TEST_F(MillingSettingTest, EachRegisterEntryShowsAndEditsItsSlot) {
    struct Case {
        bool siemens;
        int entry;
        int slot;
    };
    // SIEMENS entry 0 is G500 and has no slot. The SIEMENS fixed point uses slot 6 rather than 4,
    // because slots 4 and 5 belong to the fifth and sixth FANUC registers. Entries past either
    // list, and -1, give -1.
    const Case cases[] = {{true, 0, -1}, {true, 1, 0}, {true, 4, 3}, {true, 5, 6},  {true, 6, -1},
                          {false, 5, 4}, {false, 6, 5}, {false, 7, -1}, {false, -1, -1}};
    for (const Case& c : cases) EXPECT_EQ(CMillingSettingDlg::SlotOfEntry(c.entry, c.siemens), c.slot) << c.entry;

    // SIEMENS: the sixth entry is the fixed point; its origin is shown and an edit goes back to slot 6 only.
    SiemensCall call;
    call.reg = 5;
    int result = lumotest::WhenModal<CMillingSettingDlg>([](CMillingSettingDlg& d) {
        EXPECT_EQ(d.RegisterList()->count(), 6);
        EXPECT_EQ(d.RegisterList()->currentText(), QString::fromStdString(LangText("CMILLINGSETTINGDLG", "FIXEDPT")));
        EXPECT_EQ(d.RegisterList()->itemText(0), "G500");
        // Register (-240, -190, -310) seen from the workpiece corner at the table centre, height 40.
        EXPECT_EQ(EditOf(d, 1018)->text(), "10");
        // X and Y are 250 - 240 = 10 and 200 - 190 = 10. Z is counted from the top face, so it is
        // -310 - 40 = -350.
        EXPECT_EQ(EditOf(d, 1017)->text(), "10");
        EXPECT_EQ(EditOf(d, 1015)->text(), "-350");
        EditOf(d, 1018)->setText("15");
        d.accept();
    }, [&] { return call.Run(); });
    EXPECT_EQ(result, 1);
    // Moving the shown X from 10 to 15 moves the register by the same 5 mm, from -240 to -235. The
    // other two axes must not pick up rounding or a neighbour's edit.
    EXPECT_DOUBLE_EQ(call.regs[4][0], -235);
    EXPECT_DOUBLE_EQ(call.regs[4][1], -190);
    EXPECT_DOUBLE_EQ(call.regs[4][2], -310);
    EXPECT_DOUBLE_EQ(call.regs[0][0], -250);
    EXPECT_EQ(call.reg, 5);
    EXPECT_EQ(call.record.nAccepted, 1);
    EXPECT_EQ(call.record.nUpdated, 1);
    EXPECT_EQ(call.record.nFileRead, 0);
}

TEST_F(MillingSettingTest, SwitchingRegistersKeepsEditsAndG500StoresNothing) {
    SiemensCall call;
    call.reg = 1;
    const SiemensCall before = call;
    int result = lumotest::WhenModal<CMillingSettingDlg>([](CMillingSettingDlg& d) {
        EXPECT_EQ(EditOf(d, 1018)->text(), "0");  // G54 (-250, -200) is the table centre's corner
        EditOf(d, 1018)->setText("5");
        d.SelectRegister(2);  // G55: the edit of G54 is kept, G55's origin shown
        // The register X of G55 is 1, so the origin shows 250 + 1 = 251. Seeing it also proves
        // that the 5 typed for G54 did not stay in the field.
        EXPECT_EQ(EditOf(d, 1018)->text(), "251");
        d.SelectRegister(0);  // G500: the zero register, nothing is stored for it
        EXPECT_EQ(EditOf(d, 1018)->text(), "250");
        EditOf(d, 1018)->setText("77");
        d.accept();
    }, [&] { return call.Run(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(call.reg, 0);
    // The edit made before switching away still arrives: -250 + 5 = -245. The 77 typed under G500
    // must show up in none of the five rows.
    EXPECT_DOUBLE_EQ(call.regs[0][0], -245);
    for (int r = 1; r < 5; ++r)
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(call.regs[r][i], before.regs[r][i]);

    // An index outside the list: no entry is shown, no register is read or written, the index stays.
    SiemensCall outside;
    outside.reg = 9;
    const SiemensCall kept = outside;
    EXPECT_EQ(lumotest::WhenModal<CMillingSettingDlg>([](CMillingSettingDlg& d) {
        EXPECT_EQ(d.RegisterList()->currentIndex(), -1);
        EditOf(d, 1018)->setText("12");
        d.accept();
    }, [&] { return outside.Run(); }), 1);
    EXPECT_EQ(outside.reg, 9);
    // A byte comparison is stricter than a tolerance here: a register that was converted to an
    // origin and back could differ in its last bits and would fail.
    EXPECT_EQ(std::memcmp(outside.regs, kept.regs, sizeof kept.regs), 0);
}

TEST_F(MillingSettingTest, SizesOutsideFiveToThousandMillimetresAreRefused) {
    struct Case {
        int unit;
        int shape;
        const char* length;
        const char* width;
        const char* height;
        const char* key;  // null: accepted
    };
    // The limits are inclusive and hold in millimetres whatever the unit: 0.2 inch is 5.08 mm and
    // passes, 0.19 inch is 4.826 mm and is refused. The cylinder rows carry a width of 1 that is
    // never typed in, as the width field is filled for a box only.
    const Case cases[] = {
        {0, 0, "4.9", "80", "40", "LENGTH"}, {0, 0, "5", "80", "40", nullptr},    {0, 0, "1000", "1000", "1000", nullptr},
        {0, 0, "100", "1000.1", "40", "WIDTH"}, {0, 0, "100", "80", "4", "HEIGHT"}, {1, 0, "0.2", "3", "1", nullptr},
        {1, 0, "0.19", "3", "1", "LENGTH"},  {0, 1, "4", "1", "40", "LENGTH"},     {0, 1, "50", "1", "1001", "HEIGHT"},
        {0, 1, "50", "1", "40", nullptr},
    };
    for (const Case& c : cases) {
        SetLUMODllUnit(c.unit);
        // A new recorder per row starts the list of texts empty, so the count of one below belongs
        // to this row alone.
        lumotest::BoxRecorder boxes;
        SiemensCall call;
        call.shape = c.shape;
        const SiemensCall before = call;
        bool stayedOpen = false;
        int result = lumotest::WhenModal<CMillingSettingDlg>([&](CMillingSettingDlg& d) {
            const bool box = c.shape == 0;
            EditOf(d, box ? 1016 : 1021)->setText(c.length);
            if (box) EditOf(d, 1019)->setText(c.width);
            EditOf(d, box ? 1020 : 1022)->setText(c.height);
            d.accept();
            // A refused accept leaves the dialog running. Without the reject that follows, the
            // export would never return and the test would hang.
            stayedOpen = d.isVisible();
            if (stayedOpen) d.reject();
        }, [&] { return call.Run(); });
        if (c.key) {
            EXPECT_TRUE(stayedOpen) << c.length;
            ASSERT_EQ(boxes.texts.size(), 1u) << c.length;
            EXPECT_EQ(boxes.texts[0], LangText("CMILLINGSETTINGDLG", c.key));
            // If the language text were missing, the comparison above could hold between two empty
            // strings, so the message is also required to have content.
            EXPECT_FALSE(boxes.texts[0].empty());
            EXPECT_EQ(result, 0);
            EXPECT_EQ(call.length, before.length);
        } else {
            EXPECT_EQ(result, 1) << c.length;
            EXPECT_TRUE(boxes.texts.empty()) << c.length;
        }
    }
}

TEST_F(MillingSettingTest, CylinderHandsBackDiameterAndKeepsTheWidth) {
    SiemensCall call;
    call.shape = 1;
    call.width = 80.00004;
    int result = lumotest::WhenModal<CMillingSettingDlg>([](CMillingSettingDlg& d) {
        // A cylinder has no separate width and its X origin field is hidden as well, while the Z
        // origin stays in use. The length value is shown in the diameter field, 1021.
        EXPECT_FALSE(EditOf(d, 1019)->isVisibleTo(&d));
        EXPECT_FALSE(EditOf(d, 1018)->isVisibleTo(&d));
        EXPECT_TRUE(EditOf(d, 1015)->isVisibleTo(&d));
        EXPECT_EQ(EditOf(d, 1021)->text(), "100");
        EditOf(d, 1021)->setText("60");
        EditOf(d, 1022)->setText("25");
        d.accept();
    }, [&] { return call.Run(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(call.shape, 1);
    EXPECT_EQ(call.length, 60);
    EXPECT_EQ(call.height, 25);
    EXPECT_EQ(call.width, 80);  // written back as shown: 4 decimals
}

TEST_F(MillingSettingTest, CancelLeavesEveryValueAndTheRecord) {
    const std::string file = dir / "cyl.wp";
    WriteFile(file, MillingWp(1, 70, 70, 30, 7));
    PickFile(file);
    SiemensCall call;
    call.record.strFile = "before.wp";
    const SiemensCall before = call;
    EXPECT_EQ(lumotest::WhenModal<CMillingSettingDlg>([](CMillingSettingDlg& d) {
        // Reading the file changes the dialog's own shape, size and material, which gives the
        // cancel something to throw away: the file holds a cylinder of 70 with material 7.
        d.OnReadWorkpieceFile();
        EditOf(d, 1015)->setText("3");
        d.reject();
    }, [&] { return call.Run(); }), 0);
    EXPECT_EQ(call.record.strFile, "before.wp");
    EXPECT_EQ(call.record.nFileRead, 0);
    EXPECT_EQ(call.shape, 0);
    EXPECT_EQ(call.length, before.length);
    EXPECT_EQ(call.material, before.material);
    EXPECT_EQ(std::memcmp(call.regs, before.regs, sizeof before.regs), 0);
    // The control type is set by the export itself and is not undone by a cancel.
    EXPECT_EQ(lumo::GetSiemensMode(), 1);
}

TEST_F(MillingSettingTest, WorkpieceFileFillsTheSizeOrIsRefusedWhole) {
    struct Case {
        const char* name;
        std::string bytes;
        bool taken;
    };
    // Material 29 is taken and 30 is not. The cut at 30 bytes falls inside the height, which
    // occupies bytes 24 to 31. A NaN length needs a row of its own because comparisons with NaN
    // are false, so a plain test for too small or too large would let it through.
    const Case cases[] = {
        {"cylinder", MillingWp(1, 70, 70, 30, 7), true},
        {"box", MillingWp(0, 120, 90, 35, 29), true},
        {"lathe bar", MillingWp(2, 70, 70, 30, 7), false},
        {"cut short", MillingWp(0, 120, 90, 35, 2).substr(0, 30), false},
        {"unknown shape", MillingWp(5, 120, 90, 35, 2), false},
        {"material 30", MillingWp(0, 120, 90, 35, 30), false},
        {"not a number", MillingWp(0, std::nan(""), 90, 35, 2), false},
        {"missing", "", false},
    };
    for (const Case& c : cases) {
        const std::string file = dir / (std::string(c.name) + ".wp");
        // The row with no bytes writes nothing, so the chosen path names a file that does not
        // exist.
        if (!c.bytes.empty()) WriteFile(file, c.bytes);
        PickFile(file);
        lumotest::BoxRecorder boxes;
        SiemensCall call;
        int result = lumotest::WhenModal<CMillingSettingDlg>([&](CMillingSettingDlg& d) {
            d.OnReadWorkpieceFile();
            if (!c.taken) {
                EXPECT_EQ(EditOf(d, 1016)->text(), "100") << c.name;
                EXPECT_EQ(d.MaterialList()->currentIndex(), 3) << c.name;
            }
            d.accept();
        }, [&] { return call.Run(); });
        // A refused file does not block the dialog: OK still succeeds with the old size and
        // material.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(call.record.strFile, file) << c.name;  // the chosen path is kept even when unreadable
        if (c.taken) {
            EXPECT_TRUE(boxes.texts.empty()) << c.name;
            EXPECT_EQ(call.record.nFileRead, 1);
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u) << c.name;
            EXPECT_EQ(boxes.texts[0], LangText("CMILLINGSETTINGDLG", "FAILOPENWPINFOFILE"));
            EXPECT_EQ(call.record.nFileRead, 0);
            EXPECT_EQ(call.length, 100) << c.name;
            EXPECT_EQ(call.material, 3);
        }
    }
    // A box dialog switches to the cylinder for a cylinder file, diameter = the file's length.
    PickFile(dir / "cylinder.wp");
    SiemensCall call;
    lumotest::WhenModal<CMillingSettingDlg>([](CMillingSettingDlg& d) {
        d.OnReadWorkpieceFile();
        EXPECT_TRUE(d.Item<QRadioButton>(1088)->isChecked());
        EXPECT_EQ(EditOf(d, 1021)->text(), "70");
        EXPECT_EQ(d.MaterialList()->currentIndex(), 7);
        d.accept();
    }, [&] { return call.Run(); });
    EXPECT_EQ(call.shape, 1);
    EXPECT_EQ(call.length, 70);
    EXPECT_EQ(call.height, 30);
    EXPECT_EQ(call.material, 7);
}

TEST_F(MillingSettingTest, FanucWritesBackOnlyChangedValuesAndHasSixRegisters) {
    int shape = 0, material = 2, reg = 6, activate = 0, replace = 0;
    // The length and the sixth register carry digits beyond the four shown decimals. If an
    // untouched field were parsed back from its text, they would be lost, and the exact
    // comparisons below would fail.
    double length = 100.00003, width = 80, height = 40;
    double g[6][3] = {{-250, -200, -300}, {}, {}, {}, {-1, -1, -1}, {-250.00002, -200, -300}};
    double clamp[2] = {0, 0};
    int result = lumotest::WhenModal<CMillingSettingDlg>([](CMillingSettingDlg& d) {
        EXPECT_EQ(d.RegisterList()->count(), 7);
        EXPECT_EQ(d.RegisterList()->currentText(), "G59");
        EXPECT_EQ(lumo::GetSiemensMode(), 0);
        d.Item<QCheckBox>(1040)->setChecked(true);
        d.accept();
    }, [&] {
        return MillingSettingForFANUC(&shape, &length, &width, &height, &material, &reg, 500, 400, 0, &activate,
                                      &replace, nullptr, g[0], g[1], g[2], g[3], g[4], g[5], clamp, 0, 0, 0, 0, 0, 0);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(length, 100.00003);
    EXPECT_EQ(g[5][0], -250.00002);
    EXPECT_EQ(activate, 1);
    EXPECT_EQ(replace, 1);  // the check starts ticked
    // A null shape pointer gives 0 before a dialog opens, which is why this call needs no
    // WhenModal. The record pointer may be null, as the accepted call above shows.
    EXPECT_EQ(MillingSettingForFANUC(nullptr, &length, &width, &height, &material, &reg, 0, 0, 0, &activate, &replace,
                                     nullptr, g[0], g[1], g[2], g[3], g[4], g[5], clamp, 0, 0, 0, 0, 0, 0), 0);
}

TEST_F(MillingSettingTest, ScreenshotsOfBothShapes) {
    for (int language : {0, 1}) {
        SetLUMODllLanguage(language);
        SiemensCall call;
        lumotest::WhenModal<CMillingSettingDlg>([&](CMillingSettingDlg& d) {
            EXPECT_FALSE(d.windowTitle().isEmpty());
            EXPECT_FALSE(d.Item<QPushButton>(1039)->text().isEmpty());
            EXPECT_FALSE(d.Picture()->pixmap().isNull());
            lumotest::SaveShot(d, language ? "lumo_milling_box_en" : "lumo_milling_box_cn");
            // Switching the shape inside the open dialog gives both pictures from one call, and
            // the reject then ends it without touching the values.
            d.SelectShape(1);
            lumotest::SaveShot(d, language ? "lumo_milling_cylinder_en" : "lumo_milling_cylinder_cn");
            d.reject();
        }, [&] { return call.Run(); });
    }
}

}  // namespace
