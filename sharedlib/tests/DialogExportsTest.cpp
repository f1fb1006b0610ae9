/*
 * Calls the exported dialog functions the way a host program would and checks what comes back
 * through their arguments. WhenModal makes the call and hands the open dialog to a callback, which
 * inspects the preset values, changes something and closes it with accept or reject. The pattern
 * is the same throughout: OK writes the choice to the caller's variables, Cancel leaves them as
 * they were. Texts come from a short table set up by the fixture, and the thread inserts from an
 * ini file that the tests write themselves.
 */
#include "ModalDriver.h"
#include "TestSupport.h"

#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/PasswordSetDlg.h"
#include "sharedlib/dialogs/SettingStcikDlg.h"
#include "sharedlib/dialogs/TThreadToolDlg.h"
#include "sharedlib/dialogs/WorkpieceDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <functional>

using lumotest::TempDir;
using lumotest::WriteFile;

namespace {

// Replaces the installed texts with a handful of known ones, so the captions expected below, such
// as "Password" or "Mat", do not depend on an installation.
class DialogExportsTest : public lumotest::OwnTextsTest {
protected:
    void SetUp() override {
        UseTexts("[GLOBALS]\nIDOK=OK\nIDCANCEL=Cancel\n[CPASSWORDSETDLG]\nTITLE=Password\n"
                 "[CSETTINGSTCIKDLG]\nTITLE=Sticks\n[CSRDCNTOOLDLG]\nINSERTTYPE=Type\nMATERIAL=Mat\n");
    }
};

TEST_F(DialogExportsTest, PasswordIsPresetAndCutTo256Characters) {
    // The buffer is both input and output: its text is the preset. It needs room for 257 bytes,
    // 256 characters and the closing zero.
    char buffer[300] = "secret";
    int result = lumotest::WhenModal<CPasswordSetDlg>([](CPasswordSetDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Password");
        EXPECT_EQ(dialog.Edit()->text(), "secret");
        // 300 characters go in and 256 must come out, so the last 44 are cut off.
        dialog.Edit()->setText(QString(300, 'x'));
        dialog.accept();
    }, [&] { return GetUserPassword(buffer); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(buffer), std::string(256, 'x'));

    // The second call starts from the 256 characters just stored. The text typed before Cancel
    // must not reach the buffer.
    result = lumotest::WhenModal<CPasswordSetDlg>([](CPasswordSetDlg& dialog) {
        dialog.Edit()->setText("other");
        dialog.reject();
    }, [&] { return GetUserPassword(buffer); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::string(buffer), std::string(256, 'x'));
}

TEST_F(DialogExportsTest, MillingStickReturnsRowsOrMinusOne) {
    // With 7 and -1 as input the dialog opens on stick row 0 and feeler row 3. Both variables keep
    // their odd values after Cancel, so the rows shown at the start are not written back by
    // themselves.
    int stick = 7, feeler = -1;
    int result = lumotest::WhenModal<CSettingStcikDlg>([](CSettingStcikDlg& dialog) {
        EXPECT_EQ(dialog.Sticks()->currentRow(), 0);
        EXPECT_EQ(dialog.Feelers()->currentRow(), 3);
        EXPECT_EQ(dialog.Sticks()->item(0)->text(), "H: 75, D: 14");
        EXPECT_EQ(dialog.Feelers()->item(0)->text(), "h:0.05 mm");
        dialog.Sticks()->setCurrentRow(2);
        dialog.reject();
    }, [&] { return SetMillingStick(&stick, &feeler); });
    // Cancel is reported as -1 here, unlike the 0 of GetUserPassword.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(stick, 7);
    EXPECT_EQ(feeler, -1);

    // Unit 1 switches the row texts to inches. It is set before the next dialog opens, because the
    // rows are read as soon as it is shown.
    SetLUMODllUnit(1);
    result = lumotest::WhenModal<CSettingStcikDlg>([](CSettingStcikDlg& dialog) {
        EXPECT_EQ(dialog.Sticks()->item(3)->text(), "H:10.  D:1.2");
        EXPECT_EQ(dialog.Feelers()->currentItem()->text(), "h:0.040 in");
        dialog.Sticks()->setCurrentRow(2);
        // Removes the selection from the feeler list. OK then reports -1 for it, while the stick
        // list still gives row 2.
        dialog.Feelers()->clearSelection();
        dialog.accept();
    }, [&] { return SetMillingStick(&stick, &feeler); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(stick, 2);
    EXPECT_EQ(feeler, -1);
}

// Adds an insert table on disk and the caller's variables. The name and the numbers 1 to 5 differ
// from every value in the table, so a test can tell whether they were overwritten.
class ThreadInsertTest : public DialogExportsTest {
protected:
    void Table(const std::string& text) { WriteFile(data / "tools/turn/T_Thread.ini", text); }
    std::string name = "mine";
    double v[5] = {1, 2, 3, 4, 5};
    // Passes the members themselves, not copies, so results stay in name and v after the dialog
    // has closed and carry over into the next Run of the same test.
    int Run(std::function<void(CTThreadToolDlg&)> act) {
        return lumotest::WhenModal<CTThreadToolDlg>(act, [&] { return GetTrapezoidThreadInsertParam(name, &v[0], &v[1], &v[2], &v[3], &v[4]); });
    }
};

TEST_F(ThreadInsertTest, ClickedRowIsTheChoice) {
    Table("[THREAD]\nNUM=3\n[THREAD1]\nNAME=A\nL=16\nt=1.25\nS=3.52\nb=0.6\ne=2\nMATERIAL=P30\n"
          "[THREAD2]\nNAME=B\nL=22\nt=2.5mm\nS=4.76\nb=1.3\ne=4\nMATERIAL=K10\n[THREAD3]\nNAME=C\n");
    // OK without a click hands the caller's values back.
    EXPECT_EQ(Run([](CTThreadToolDlg& dialog) {
        // NUM decides the number of rows. The third insert has just a name and is listed all the
        // same.
        EXPECT_EQ(dialog.List()->topLevelItemCount(), 3);
        EXPECT_EQ(dialog.InformationText(), "Type:\n\n         L :  \n         t :  \n         S :  \n"
                                            "         b :  \n         e :  \n       Mat :  \n");
        dialog.accept();
    }), 1);
    EXPECT_EQ(name, "mine");
    EXPECT_EQ(v[4], 5);

    EXPECT_EQ(Run([](CTThreadToolDlg& dialog) {
        dialog.List()->setCurrentItem(dialog.List()->topLevelItem(1));
        // Selecting a row in code is no mouse click, so the handler is called directly to take
        // over the row's values.
        dialog.OnListClick();
        EXPECT_NE(dialog.InformationText().find("       Mat :  K10 \n"), std::string::npos);
        dialog.accept();
    }), 1);
    EXPECT_EQ(name, "B");
    EXPECT_EQ(v[0], 22);
    EXPECT_EQ(v[1], 2.5);  // the number before the letters
    EXPECT_EQ(v[4], 4);

    // A click beside the rows: no insert, empty name and zeros. Cancel writes nothing.
    EXPECT_EQ(Run([](CTThreadToolDlg& dialog) {
        dialog.List()->clearSelection();
        dialog.OnListClick();
        // Read from the dialog's own members before it closes. The caller still has "B"
        // afterwards, because this run is cancelled.
        EXPECT_EQ(dialog.m_strName, "");
        EXPECT_EQ(dialog.m_dL, 0);
        dialog.reject();
    }), 0);
    EXPECT_EQ(name, "B");
}

TEST_F(ThreadInsertTest, MissingOrEmptyTableKeepsTheCallersValues) {
    EXPECT_EQ(Run([](CTThreadToolDlg& dialog) {
        EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
        // No table has been written yet. The information field then keeps its initial text, and OK
        // succeeds without touching the caller's values.
        EXPECT_EQ(dialog.InformationText(), "Static");
        dialog.accept();
    }), 1);
    EXPECT_EQ(name, "mine");
    Table("[THREAD]\nNUM=100000\n");  // a count the table does not hold
    EXPECT_EQ(Run([](CTThreadToolDlg& dialog) {
        // The count promises 100000 rows but there is no [THREAD1] section. Filling the list must
        // stop early instead of adding a row per number.
        EXPECT_LE(dialog.List()->topLevelItemCount(), 1);
        dialog.accept();
    }), 1);
    EXPECT_EQ(v[0], 1);
}

TEST_F(DialogExportsTest, TestDllShowsTheWorkpieceDialogWithItsValues) {
    // The library's own workpiece-blank dialog, preset with the three values.
    lumotest::WhenModal<CWorkpieceDlg>([](CWorkpieceDlg& dialog) {
        EXPECT_EQ(dialog.Edit(1001)->text(), "100");
        EXPECT_EQ(dialog.Edit(1003)->text(), "200");
        EXPECT_EQ(dialog.Edit(1265)->text(), "50");
        dialog.reject();
    }, [] { TestDll(); return 0; });
    double seen[3] = {};
    // The runner takes the place of the dialog, so the second TestDll call opens no window and
    // just hands over its three values.
    auto previous = lumo::SetWorkpieceDialogRunner([&](double& length, double& diameter, double& inner) {
        seen[0] = length;
        seen[1] = diameter;
        seen[2] = inner;
    });
    TestDll();
    // Puts the former runner back. The lambda refers to the local array seen and must not stay
    // installed once this test has returned.
    lumo::SetWorkpieceDialogRunner(previous);
    EXPECT_EQ(seen[0], 100);
    EXPECT_EQ(seen[1], 200);
    EXPECT_EQ(seen[2], 50);
}

}  // namespace
