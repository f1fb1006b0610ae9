/*
 * Tests the lathe blank dialog, the bar dialog and the material list through their exported
 * functions, and the readers of workpiece files directly. A test sets up the caller's variables,
 * then WhenModal runs one callback on the open dialog while the other makes the blocking call.
 * Files are written under the fixture's dir, and PickFile has to name one before
 * OnLoadWorkpieceFile asks for it. BoxRecorder collects the messages shown, so a case can demand
 * exactly one message or none. Results are read from the caller's variables once the dialog has
 * closed.
 */
#include "ModalDriver.h"
#include "SetupDialogTest.h"
#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/OpenFileChooser.h"
#include "sharedlib/dialogs/SetupExports.h"
#include "sharedlib/dialogs/WPMaterialDlg.h"
#include "sharedlib/dialogs/WorkpieceBarDlg.h"
#include "sharedlib/dialogs/WorkpieceDlg.h"
#include "sharedlib/dialogs/WorkpieceFiles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>

using lumotest::TempDir;
using lumotest::WriteFile;

namespace {

// Builds file contents from the raw 8 bytes of each double in the byte order of the machine, so
// Doubles({150, 60}) gives 16 bytes.
std::string Doubles(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) out.append(reinterpret_cast<const char*>(&v), 8);
    return out;
}

// The same with 4 bytes for each integer. Ints({0, 2}) + Doubles({300, 80}) gives 8 + 16 = 24
// bytes with no padding between the parts.
std::string Ints(std::initializer_list<std::int32_t> values) {
    std::string out;
    for (std::int32_t v : values) out.append(reinterpret_cast<const char*>(&v), 4);
    return out;
}

std::string Text(const char* key) { return lumo::LangText("CWORKPIECEDLG", key); }

// One call of WorkpieceSetting.
struct Blank {
    // The defaults describe a solid bar, since inner is 0, and pass the dialog's checks. A test
    // therefore changes only the values it is about.
    double length = 200, bore = 0, diameter = 50, inner = 0;
    int material = 4, fixture = 0;
    double radius = 8;
    int tailstock = 0, change = 0;
    // A marker: "old.wp" is still there after Cancel, while OK replaces it with the file read or
    // with an empty string.
    char path[LUMO_MAX_PATH] = "old.wp";
    // Goes in by value, unlike the members around it, so the dialog cannot change it.
    int radiusHidden = 0;
    int steady = 0;
    int Run() {
        return WorkpieceSetting(&length, &bore, &diameter, &inner, &material, &fixture, &radius, &tailstock, &change,
                                path, radiusHidden, &steady);
    }
};

using WorkpieceDlgTest = lumotest::SetupDialogTest;

TEST_F(WorkpieceDlgTest, PictureFollowsBarTubeAndBoreDepth) {
    struct Case {
        double inner, bore;
        int picture;
        bool boreShown;
    };
    // The inner diameter decides first: 0 is a bar and has no bore depth to enter. Above 0, a bore
    // depth of 0 means a tube open right through, and 30 means a blind bore.
    for (const Case& c : {Case{0, 0, CWorkpieceDlg::kBar, false}, Case{10, 0, CWorkpieceDlg::kTube, true},
                          Case{10, 30, CWorkpieceDlg::kBlindBore, true}}) {
        Blank blank;
        blank.inner = c.inner;
        blank.bore = c.bore;
        lumotest::WhenModal<CWorkpieceDlg>([&](CWorkpieceDlg& d) {
            EXPECT_EQ(d.ShownPicture(), c.picture) << c.inner << " " << c.bore;
            // isVisibleTo asks whether the edit would show together with the dialog, so the answer
            // does not depend on the dialog being on screen.
            EXPECT_EQ(d.Edit(1002)->isVisibleTo(&d), c.boreShown);
            d.reject();
        }, [&] { return blank.Run(); });
    }
    // Typing decides again at each character.
    Blank blank;
    lumotest::WhenModal<CWorkpieceDlg>([](CWorkpieceDlg& d) {
        // Typed keys are added to the text already there, so the edit is emptied first.
        d.Edit(1265)->clear();
        QTest::keyClicks(d.Edit(1265), "2");
        EXPECT_EQ(d.ShownPicture(), CWorkpieceDlg::kTube);
        QTest::keyClicks(d.Edit(1002), "5");
        EXPECT_EQ(d.ShownPicture(), CWorkpieceDlg::kBlindBore);
        // Selecting makes the typed 0 replace the 2. Without it the text would be 20, still a
        // tube.
        d.Edit(1265)->selectAll();
        QTest::keyClicks(d.Edit(1265), "0");
        // The bore depth of 5 is still entered, but without an inner diameter the picture is that
        // of a bar.
        EXPECT_EQ(d.ShownPicture(), CWorkpieceDlg::kBar);
        d.reject();
    }, [&] { return blank.Run(); });
}

TEST_F(WorkpieceDlgTest, LimitsAreRefusedWithTheirTexts) {
    struct Case {
        const char* name;
        double length, bore, diameter, inner;
        int fixture, change;
        int tailstock;
        double radius;
        int radiusHidden;
        const char* key;  // null: accepted
    };
    // Most limits are tested from both sides. A tube needs more than 4 between the diameters: 40 -
    // 36 = 4 is refused, 40 - 35.9 = 4.1 passes. The smallest centre radius in these cases fits
    // inner / 2 + 1, which is 11 for an inner diameter of 20 and 1 for a solid bar, and the
    // largest is 500. With the radius hidden, 0.5 passes because it is not checked. Clamping a
    // solid bar from inside is refused only when the change box is ticked.
    const Case cases[] = {
        {"diameter 400", 200, 0, 400, 0, 0, 0, 0, 8, 0, nullptr},
        {"diameter 400.5", 200, 0, 400.5, 0, 0, 0, 0, 8, 0, "DIAMETER"},
        {"length 1250", 1250, 0, 50, 0, 0, 0, 0, 8, 0, nullptr},
        {"length 1250.01", 1250.01, 0, 50, 0, 0, 0, 0, 8, 0, "LENGTH"},
        {"bore -0.001", 200, -0.001, 50, 10, 0, 0, 0, 8, 0, "LENGTH"},
        {"tube too thin", 200, 0, 40, 36, 0, 0, 0, 8, 0, "TUBEWPBIG"},
        {"tube just thick enough", 200, 0, 40, 35.9, 0, 0, 0, 8, 0, nullptr},
        {"solid bar from inside", 200, 0, 50, 0, 1, 1, 0, 8, 0, "WPCLAMP"},
        {"solid bar from inside, no change", 200, 0, 50, 0, 1, 0, 0, 8, 0, nullptr},
        {"small tube from inside", 200, 0, 50, 19, 1, 1, 0, 8, 0, "TUBEWPSML"},
        {"centre 11", 200, 0, 50, 20, 0, 0, 1, 11, 0, nullptr},
        {"centre 10.9", 200, 0, 50, 20, 0, 0, 1, 10.9, 0, "TAILSTOCK"},
        {"centre 500", 200, 0, 50, 20, 0, 0, 1, 500, 0, nullptr},
        {"centre 500.1", 200, 0, 50, 20, 0, 0, 1, 500.1, 0, "TAILSTOCK"},
        {"centre hidden", 200, 0, 50, 20, 0, 0, 1, 0.5, 1, nullptr},
        {"solid bar centre 1", 200, 0, 50, 0, 0, 0, 1, 1, 0, nullptr},
        {"solid bar centre 0.9", 200, 0, 50, 0, 0, 0, 1, 0.9, 0, "TAILSTOCK"},
    };
    for (const Case& c : cases) {
        lumotest::BoxRecorder boxes;
        Blank blank;
        blank.length = c.length;
        blank.bore = c.bore;
        blank.diameter = c.diameter;
        blank.inner = c.inner;
        blank.fixture = c.fixture;
        blank.tailstock = c.tailstock;
        blank.radius = c.radius;
        blank.radiusHidden = c.radiusHidden;
        bool open = false;
        int result = lumotest::WhenModal<CWorkpieceDlg>([&](CWorkpieceDlg& d) {
            // Set in the dialog and not in the Blank, because the box starts ticked even when the
            // caller passes 0.
            d.Item<QCheckBox>(1292)->setChecked(c.change != 0);
            d.accept();
            open = d.isVisible();
            if (open) d.reject();
        }, [&] { return blank.Run(); });
        if (c.key) {
            EXPECT_EQ(result, 0) << c.name;
            // Exactly one message: the first broken rule ends the check. The size has to be
            // asserted before element 0 is read.
            ASSERT_EQ(boxes.texts.size(), 1u) << c.name;
            EXPECT_EQ(boxes.texts[0], Text(c.key)) << c.name;
            // If the text were missing, both sides of the comparison above could be empty and
            // still agree.
            EXPECT_FALSE(boxes.texts[0].empty());
        } else {
            EXPECT_EQ(result, 1) << c.name;
            EXPECT_TRUE(boxes.texts.empty()) << c.name << ": " << (boxes.texts.empty() ? "" : boxes.texts[0]);
        }
    }
}

TEST_F(WorkpieceDlgTest, OkWritesTheBlankAndTheTailstockRules) {
    // Unchecking the tailstock returns 0 and keeps the caller's radius.
    Blank off;
    // Starts with the tailstock on and radius 12, so that both the change to 0 and the untouched
    // radius can be seen afterwards.
    off.tailstock = 1;
    off.radius = 12;
    off.inner = 10;
    EXPECT_EQ(lumotest::WhenModal<CWorkpieceDlg>([](CWorkpieceDlg& d) {
        EXPECT_TRUE(d.Item<QCheckBox>(1272)->isChecked());
        d.OnTailstock(false);
        EXPECT_FALSE(d.Edit(1271)->isEnabled());
        d.Edit(1001)->setText("300");
        // With the change box ticked, fixture 1 needs a wide enough bore. The 10 passed in is
        // therefore raised to 25 before OK; 19 is refused in the limits test.
        d.SelectFixture(1);
        d.Edit(1265)->setText("25");
        // The list index is the material number itself, counted from 0, so 29 comes back as 29.
        d.MaterialList()->setCurrentIndex(29);
        d.accept();
    }, [&] { return off.Run(); }), 1);
    EXPECT_EQ(off.tailstock, 0);
    EXPECT_EQ(off.radius, 12);
    EXPECT_EQ(off.length, 300);
    EXPECT_EQ(off.inner, 25);
    EXPECT_EQ(off.fixture, 1);
    EXPECT_EQ(off.material, 29);
    EXPECT_EQ(off.change, 1);  // starts ticked
    EXPECT_STREQ(off.path, "");  // no file read this time

    // Checking it returns 1 and the radius typed.
    Blank on;
    lumotest::WhenModal<CWorkpieceDlg>([](CWorkpieceDlg& d) {
        EXPECT_FALSE(d.Edit(1271)->isEnabled());
        d.OnTailstock(true);
        // 6 differs from the default 8, so the check below proves that the typed radius is the one
        // returned. For a solid bar it only has to be at least 1.
        d.Edit(1271)->setText("6");
        d.accept();
    }, [&] { return on.Run(); });
    EXPECT_EQ(on.tailstock, 1);
    EXPECT_EQ(on.radius, 6);

    // Cancel writes nothing, not even the path buffer.
    const std::string file = dir / "lathe.wp";
    // A valid file, so the values reach the dialog before Cancel. Only then does the unchanged
    // length of 200 prove that nothing is written back.
    WriteFile(file, Doubles({150, 60, 20, 0}));
    PickFile(file);
    Blank cancelled;
    EXPECT_EQ(lumotest::WhenModal<CWorkpieceDlg>([](CWorkpieceDlg& d) {
        d.OnLoadWorkpieceFile();
        d.reject();
    }, [&] { return cancelled.Run(); }), 0);
    EXPECT_STREQ(cancelled.path, "old.wp");
    EXPECT_EQ(cancelled.length, 200);
}

TEST_F(WorkpieceDlgTest, WorkpieceFilesFillTheBlankOrAreRefusedWhole) {
    struct Case {
        const char* name;
        std::string bytes;
        bool taken;
        bool message;
    };
    // Four doubles make a file. The checks below show the length first, the inner diameter third
    // and the bore depth fourth: 150, 20 and 30 give a blind bore.
    const Case cases[] = {
        {"tube", Doubles({150, 60, 20, 30}), true, false},
        {"cut short", Doubles({150, 60}), false, true},
        {"not a number", Doubles({150, std::nan(""), 20, 0}), false, true},
        {"missing", "", false, false},
    };
    for (const Case& c : cases) {
        const std::string file = dir / (std::string(c.name) + ".wp");
        // Empty bytes mean that the file is not created at all, which is the "missing" case.
        if (!c.bytes.empty()) WriteFile(file, c.bytes);
        PickFile(file);
        lumotest::BoxRecorder boxes;
        Blank blank;
        // The result is 1 in each case, because a refused file leaves the valid defaults in the
        // dialog.
        EXPECT_EQ(lumotest::WhenModal<CWorkpieceDlg>([&](CWorkpieceDlg& d) {
            d.OnLoadWorkpieceFile();
            if (c.taken) {
                EXPECT_EQ(d.ShownPicture(), CWorkpieceDlg::kBlindBore);
            }
            d.accept();
        }, [&] { return blank.Run(); }), 1) << c.name;
        // The chosen path comes back even when the contents were refused or the file is missing.
        EXPECT_STREQ(blank.path, file.c_str());
        // The file with the NaN begins with a good 150, yet the length stays 200: one bad value
        // rejects them all.
        EXPECT_EQ(blank.length, c.taken ? 150 : 200) << c.name;
        EXPECT_EQ(blank.inner, c.taken ? 20 : 0) << c.name;
        EXPECT_EQ(boxes.texts.size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            // This message is kept under the milling dialog's section, so Text() cannot fetch it.
            EXPECT_EQ(boxes.texts[0], lumo::LangText("CMILLINGSETTINGDLG", "FAILOPENWPINFOFILE"));
        }
    }
    // A path that would not fit the caller's buffer is refused by name.
    PickFile("/" + std::string(LUMO_MAX_PATH, 'p') + ".wp");
    lumotest::BoxRecorder boxes;
    Blank blank;
    lumotest::WhenModal<CWorkpieceDlg>([](CWorkpieceDlg& d) {
        d.OnLoadWorkpieceFile();
        d.accept();
    }, [&] { return blank.Run(); });
    EXPECT_STREQ(blank.path, "");
    ASSERT_EQ(boxes.texts.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a test of the first ten
    // characters of the text.
    EXPECT_EQ(boxes.texts[0].rfind(Text("PATHTOOLONG").substr(0, 10), 0), 0u);
}

TEST_F(WorkpieceDlgTest, BarDialogTakesOnlyBarFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        bool taken;
    };
    // A bar file holds two integers, then length and diameter. The second integer has to be 2: the
    // file with 1 has valid sizes and is still refused.
    const Case cases[] = {
        {"bar", Ints({0, 2}) + Doubles({300, 80}), true},
        {"other kind", Ints({0, 1}) + Doubles({300, 80}), false},
        {"cut short", Ints({0, 2}) + Doubles({300}), false},
    };
    for (const Case& c : cases) {
        const std::string file = dir / (std::string(c.name) + ".wp");
        WriteFile(file, c.bytes);
        PickFile(file);
        lumotest::BoxRecorder boxes;
        double length = 100, diameter = 40;
        int material = 1;
        char path[LUMO_MAX_PATH] = "";
        EXPECT_EQ(lumotest::WhenModal<CWorkpieceBarDlg>([](CWorkpieceBarDlg& d) {
            d.OnLoadWorkpieceFile();
            d.accept();
        }, [&] { return WorkpieceBarSetting(&length, &diameter, &material, path, 7); }), 1) << c.name;
        EXPECT_EQ(length, c.taken ? 300 : 100) << c.name;
        EXPECT_EQ(diameter, c.taken ? 80 : 40) << c.name;
        // As in the other dialog, the path is returned whether or not the values were taken.
        EXPECT_STREQ(path, file.c_str());
        EXPECT_EQ(boxes.texts.size(), c.taken ? 0u : 1u) << c.name;
    }
    struct Limit {
        const char* diameter;
        bool accepted;
    };
    // The bar's diameter must lie in 5..120, limits included, which is narrower than the 400
    // allowed in the lathe blank dialog.
    for (const Limit& l : {Limit{"120", true}, Limit{"120.01", false}, Limit{"4.9", false}, Limit{"5", true}}) {
        lumotest::BoxRecorder boxes;
        double length = 100, diameter = 40;
        int material = 1;
        char path[LUMO_MAX_PATH] = "keep";
        int result = lumotest::WhenModal<CWorkpieceBarDlg>([&](CWorkpieceBarDlg& d) {
            d.Edit(1003)->setText(l.diameter);
            d.accept();
            if (d.isVisible()) d.reject();
        }, [&] { return WorkpieceBarSetting(&length, &diameter, &material, path, 0); });
        EXPECT_EQ(result, l.accepted ? 1 : 0) << l.diameter;
        EXPECT_EQ(boxes.texts.empty(), l.accepted);
        if (!l.accepted) {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], Text("DIAMETER"));
        }
        // No file is read here, so OK empties the path, while a refused dialog that is then
        // cancelled leaves "keep" in it.
        EXPECT_STREQ(path, l.accepted ? "" : "keep");
    }
}

TEST_F(WorkpieceDlgTest, MaterialListShowsTheNamesOfTheFile) {
    const std::string file = dir / "mat.ini";
    // NUM promises 9 names but only two sections follow, so the list has to stop at 2.
    WriteFile(file, "[MATERIAL]\nNUM=9\n[MATERIAL1]\nNAME=45 steel\n[MATERIAL2]\nNAME=POM\n");
    // The function returns 0 after OK as well as after Cancel below, so its result does not tell
    // the two apart.
    EXPECT_EQ(lumotest::WhenModal<CWPMaterialDlg>([](CWPMaterialDlg& d) {
        // Asserted first because item(1) is null in a list with fewer than two rows.
        ASSERT_EQ(d.List()->count(), 2);  // never more names than the file has sections
        EXPECT_EQ(d.List()->item(1)->text(), "POM");
        EXPECT_FALSE(d.windowTitle().isEmpty());
        d.accept();
    }, [&] { return GetWPMaterial(file.c_str()); }), 0);
    // A negative count must give an empty list even though a name follows. The empty string stands
    // for a file that does not exist.
    for (const std::string& bad : {std::string("[MATERIAL]\nNUM=-3\n[MATERIAL1]\nNAME=x\n"), std::string()}) {
        const std::string damaged = dir / "bad.ini";
        if (!bad.empty()) WriteFile(damaged, bad);
        EXPECT_EQ(lumotest::WhenModal<CWPMaterialDlg>([](CWPMaterialDlg& d) {
            EXPECT_EQ(d.List()->count(), 0);
            EXPECT_FALSE(d.windowTitle().isEmpty());
            d.reject();
        }, [&] { return GetWPMaterial((bad.empty() ? dir / "none.ini" : damaged).c_str()); }), 0);
    }
}

TEST_F(WorkpieceDlgTest, ShippedMaterialListAndSamples) {
    for (const char* name : {"workpiece/material.ini", "workpiece/material_en.ini"}) {
        const std::string path = std::string(KT_DIST_DIR) + "/common/" + name;
        lumotest::WhenModal<CWPMaterialDlg>([&](CWPMaterialDlg& d) {
            // A lower bound only, so names can be added to the shipped lists without touching this
            // test.
            EXPECT_GE(d.List()->count(), 10) << name;
            if (std::string(name).find("_en") != std::string::npos) lumotest::SaveShot(d, "lumo_wp_material_en");
            else lumotest::SaveShot(d, "lumo_wp_material_cn");
            d.reject();
        }, [&] { return GetWPMaterial(path.c_str()); });
    }
    lumo::MillingWpHeader header;
    // The sample names carry their sizes, and the checks hold the contents to them:
    // block_100x80x40 has length 100, bar_50x200 has diameter 50.
    EXPECT_EQ(lumo::ReadMillingWpHeader(std::string(KT_DIST_DIR) + "/common/workpiece/block_100x80x40.wp", header),
              lumo::WpRead::Ok);
    EXPECT_EQ(header.length, 100);
    EXPECT_EQ(lumo::ReadMillingWpHeader(std::string(KT_DIST_DIR) + "/common/workpiece/round_60x30.wp", header),
              lumo::WpRead::Ok);
    // The round sample is told from the block by its shape, which has to be 1.
    EXPECT_EQ(header.shape, 1);
    lumo::BarWpValues bar;
    EXPECT_EQ(lumo::ReadBarWpValues(std::string(KT_DIST_DIR) + "/common/workpiece/bar_50x200.wp", bar), lumo::WpRead::Ok);
    EXPECT_EQ(bar.diameter, 50);
}

TEST_F(WorkpieceDlgTest, Screenshots) {
    for (int language : {0, 1}) {
        SetLUMODllLanguage(language);
        Blank blank;
        // An inner diameter with a bore depth and the tailstock on gives the fullest dialog: the
        // blind-bore picture, the depth edit and an enabled radius.
        blank.inner = 20;
        blank.bore = 60;
        blank.tailstock = 1;
        lumotest::WhenModal<CWorkpieceDlg>([&](CWorkpieceDlg& d) {
            EXPECT_FALSE(d.windowTitle().isEmpty());
            EXPECT_FALSE(d.Item<QCheckBox>(1273)->text().isEmpty());
            lumotest::SaveShot(d, language ? "lumo_workpiece_en" : "lumo_workpiece_cn");
            d.reject();
        }, [&] { return blank.Run(); });
        double length = 100, diameter = 40;
        int material = 26;
        char path[LUMO_MAX_PATH] = "";
        lumotest::WhenModal<CWorkpieceBarDlg>([&](CWorkpieceBarDlg& d) {
            lumotest::SaveShot(d, language ? "lumo_workpiece_bar_en" : "lumo_workpiece_bar_cn");
            d.reject();
        }, [&] { return WorkpieceBarSetting(&length, &diameter, &material, path, 0); });
    }
}

}  // namespace
