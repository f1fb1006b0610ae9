/*
 * Drives the grade-penalty dialog through its exported function and checks what comes back in the
 * caller's variables. Each test fills a Grade, whose Run passes pointers to its members to
 * WPGradeStdSet, and gives WhenModal two callbacks: one works on the open dialog, the other makes
 * the blocking call. An accepted dialog returns 1 and writes the values, while a refused or
 * cancelled one returns 0 and must leave them as they were.
 */
#include "ModalDriver.h"
#include "SetupDialogTest.h"
#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/SetupExports.h"
#include "sharedlib/dialogs/UpDownCtrl.h"
#include "sharedlib/dialogs/WPGradeStdSetDg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

namespace {

// The four penalties differ from each other and the total lies within its limits, so a value
// written to the wrong member shows up and an untouched dialog can be accepted.
struct Grade {
    double areaOver = 2, volumeOver = 3, areaUnder = 4, volumeUnder = 5;
    int total = 100;
    int Run() { return WPGradeStdSet(&areaOver, &volumeOver, &areaUnder, &volumeUnder, &total); }
    // Compares all the members exactly, so one check proves that a refused or cancelled dialog
    // wrote nothing.
    bool operator==(const Grade&) const = default;
};

std::string Text(const char* key) { return lumo::LangText("CWPGRADESTDSETDG", key); }

using WPGradeStdSetTest = lumotest::SetupDialogTest;

TEST_F(WPGradeStdSetTest, PenaltiesOutsideZeroToFiftyAreRefusedAndNamed) {
    struct Case {
        int edit;
        const char* text;
        bool accepted;
        std::string box;
    };
    // The expected messages are literal English, so these cases hold only while the dialog answers
    // in that language.
    const std::string range = "Please enter a number from 0 to 50.";
    // Edits 1545, 1555, 1546 and 1556 belong to area over, volume over, area under and volume
    // under. The limits 0 and 50 pass, 50.5 and -0.1 do not, and text that is no number gets a
    // message of its own.
    const Case cases[] = {
        {1545, "50", true, ""},     {1545, "50.5", false, range}, {1555, "-0.1", false, range},
        {1546, "0", true, ""},      {1556, "12.25", true, ""},     {1556, "x", false, "Please enter a number."},
    };
    for (const Case& c : cases) {
        lumotest::BoxRecorder boxes;
        Grade grade;
        const Grade before = grade;
        bool open = false;
        int result = lumotest::WhenModal<CWPGradeStdSetDg>([&](CWPGradeStdSetDg& d) {
            d.Edit(c.edit)->setText(c.text);
            d.accept();
            // A refused accept() leaves the dialog on screen. The test then has to close it
            // itself, or the modal call would not return.
            open = d.isVisible();
            if (open) {
                // A widget has keyboard focus only in the active window, so an inactive window is
                // let through.
                EXPECT_TRUE(d.Edit(c.edit)->hasFocus() || !d.isActiveWindow()) << c.text;
                d.reject();
            }
        }, [&] { return grade.Run(); });
        EXPECT_EQ(result, c.accepted ? 1 : 0) << c.text;
        EXPECT_EQ(open, !c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_TRUE(boxes.texts.empty());
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u) << c.text;
            EXPECT_EQ(boxes.texts[0], c.box);
            EXPECT_TRUE(grade == before);
        }
    }
}

TEST_F(WPGradeStdSetTest, AllFiveComeBackOnOkOnly) {
    Grade grade;
    EXPECT_EQ(lumotest::WhenModal<CWPGradeStdSetDg>([](CWPGradeStdSetDg& d) {
        EXPECT_EQ(d.Edit(1545)->text(), "2");
        EXPECT_FALSE(d.Edit(1433)->isVisibleTo(&d));
        d.Edit(1545)->setText("7.5");
        d.Edit(1556)->setText("20");
        d.accept();
    }, [&] { return grade.Run(); }), 1);
    EXPECT_EQ(grade.areaOver, 7.5);
    EXPECT_EQ(grade.volumeUnder, 20);
    EXPECT_EQ(grade.total, 100);

    Grade cancelled;
    EXPECT_EQ(lumotest::WhenModal<CWPGradeStdSetDg>([](CWPGradeStdSetDg& d) {
        d.Edit(1545)->setText("9");
        d.reject();
    }, [&] { return cancelled.Run(); }), 0);
    EXPECT_TRUE(cancelled == Grade());
    // Called without WhenModal: a null pointer has to give 0 with no dialog to answer.
    EXPECT_EQ(WPGradeStdSet(nullptr, &grade.volumeOver, &grade.areaUnder, &grade.volumeUnder, &grade.total), 0);
}

TEST_F(WPGradeStdSetTest, TotalOutOfRangeIsClampedWithANoteSoOkWorks) {
    struct Case {
        int total, shown;
    };
    // The total is held to 10..200: 0 becomes 10 and 250 becomes 200, each with one message, while
    // the limits themselves pass silently.
    for (const Case& c : {Case{0, 10}, Case{250, 200}, Case{10, 10}, Case{200, 200}}) {
        lumotest::BoxRecorder boxes;
        Grade grade;
        grade.total = c.total;
        EXPECT_EQ(lumotest::WhenModal<CWPGradeStdSetDg>([](CWPGradeStdSetDg& d) { d.accept(); },
                                                        [&] { return grade.Run(); }), 1);
        EXPECT_EQ(grade.total, c.shown);
        if (c.total == c.shown) {
            EXPECT_TRUE(boxes.texts.empty());
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], kt::FormatText(Text("TOTALCLAMPED"), {c.total, c.shown}));
            // The line above would also match if the text had no place for the numbers, so the
            // original total is looked for separately.
            EXPECT_NE(boxes.texts[0].find(std::to_string(c.total)), std::string::npos);
        }
    }
}

TEST_F(WPGradeStdSetTest, SpinsWriteWholeNumbersAndStopAtTwenty) {
    Grade grade;
    grade.areaOver = 12.5;
    grade.volumeOver = 35;
    grade.areaUnder = 0;
    lumotest::WhenModal<CWPGradeStdSetDg>([](CWPGradeStdSetDg& d) {
        // Spin 1553 steps edit 1545, 1557 steps 1555 and 1554 steps 1546. From 12.5 one step up
        // gives 13, not 13.5.
        d.Spin(1553)->ClickUp();
        EXPECT_EQ(d.Edit(1545)->text(), "13");
        d.Spin(1557)->ClickUp();  // 35 may be typed, the spin stops at 20
        EXPECT_EQ(d.Edit(1555)->text(), "20");
        d.Spin(1554)->ClickDown();
        EXPECT_EQ(d.Edit(1546)->text(), "0");
        // 25 clicks from 0 are more than the 20 steps available, so the last ones must change
        // nothing.
        for (int i = 0; i < 25; ++i) d.Spin(1554)->ClickUp();
        EXPECT_EQ(d.Edit(1546)->text(), "20");
        d.accept();
    }, [&] { return grade.Run(); });
    EXPECT_EQ(grade.areaOver, 13);
    EXPECT_EQ(grade.volumeOver, 20);
    EXPECT_EQ(grade.areaUnder, 20);
}

TEST_F(WPGradeStdSetTest, Screenshot) {
    for (int language : {0, 1}) {
        // Set before the dialog opens, so that it is built with the texts of this language.
        SetLUMODllLanguage(language);
        Grade grade;
        lumotest::WhenModal<CWPGradeStdSetDg>([&](CWPGradeStdSetDg& d) {
            EXPECT_FALSE(d.windowTitle().isEmpty());
            EXPECT_FALSE(d.Item<QLabel>(1605)->text().isEmpty());
            lumotest::SaveShot(d, language ? "lumo_grade_std_en" : "lumo_grade_std_cn");
            d.reject();
        }, [&] { return grade.Run(); });
    }
}

}  // namespace
