// The student's check of inverter parameter faults: CN09 planted on a 7200MA and an Omron, set
// back to 9.0 A on their keypads, shown repaired with its points in both languages, also once the
// lab is read again.
#include "common/AppGlobals.h"
#include "lab/devices/converters/ConverterOmronV10.h"
#include "lab/devices/converters/tests/CabinetConverterLab.h"
#include "lab/view/gui/FaultScoreDialogs.h"
#include "platform/Codepage.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The parameter is the language index, 0 for Chinese and 1 for English. It is a global, so
// TearDown puts it back to 0 for the tests that follow.
class FaultCheckParamsTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override { g_LanguageIndex = GetParam(); }
    void TearDown() override { g_LanguageIndex = 0; }
};

// The CN09 row of the dialog's parameter list for the device chosen in its combo box.
std::vector<QString> Cn09Row(CFaultCheckDlg& check, int eid) {
    const int index = check.DeviceCombo()->findData(eid);
    EXPECT_GE(index, 0);
    check.DeviceCombo()->setCurrentIndex(index);
    // A combo box emits no change when the index is already the current one, so the device is also
    // selected directly and its list is filled in either case.
    check.SelectDevice(index);
    QTableWidget* list = check.List(2);
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->item(r, 0)->text() != "CN09") continue;
        std::vector<QString> cells;
        // A cell without an item is read as an empty text, which keeps the positions in the vector
        // equal to the column numbers.
        for (int c = 0; c < list->columnCount(); ++c) cells.push_back(list->item(r, c) ? list->item(r, c)->text() : "");
        return cells;
    }
    return {};
}

TEST_P(FaultCheckParamsTest, Cn09RepairedOnBothKeypadsScoresItsPoints) {
    CabinetLab lab(GetParam() ? "en" : "cn");
    using G = CTeco7200MAKeypadMachine;
    auto* teco = lab.Teco(false);
    auto* omron = lab.Add<CEDeviceConverterOmron3G3JZA2007>("Omron3G3JZA2007");
    ASSERT_TRUE(teco && omron && omron->GetKeypad());
    // The table counts from 0, so row 8 is CN09, and it holds tenths: 90 is shown as 9.0. Set
    // before the faults are applied, it is the value the check later expects of the Omron.
    omron->GetKeypad()->Table(G::kCn).SetValue(8, 90);
    CEDeviceConverter7200MA* const both[] = {teco, omron};
    // The library holds a CN09 fault for each of the two systems, and the system's name decides
    // which device gets it. The 4 is the fault's points. The size check below makes sure that
    // neither is missing and none is planted twice.
    for (const auto& p : lab.model.GetFaultLibrary().GetFaultParams())
        if (p->GetName() == "CN09")
            lab.model.GetFaultParamList().push_back(
                {p->GetSystemName() == "7200MA" ? teco->GetEID() : omron->GetEID(), p->GetId(), 0, 4, 1});
    ASSERT_EQ(lab.model.GetFaultParamList().size(), 2u);
    // Applying writes the faulty value, shown as 0.8, over the 9.0 in the keypads. The dialog is
    // opened only after the parameter list is rebuilt.
    lab.model.ApplyParamFaults();
    lab.model.RebuildParamList(1);

    const QString solved = kt::FromCp936(FaultInfoText("LABELTIPSOLVED"));
    const QString unsolved = kt::FromCp936(FaultInfoText("LABELTIPUNSOLVED1"));
    {
        // This dialog lives only in its block. The repaired state is read by a new one, so nothing
        // shown here can carry over.
        CFaultCheckDlg check(&lab.model);
        check.SelectTab(2);
        for (auto* d : both) {
            const auto row = Cn09Row(check, d->GetEID());
            ASSERT_EQ(row.size(), 6u);
            // The values are compared trimmed because the cells may pad them with blanks.
            EXPECT_EQ(row[1].trimmed(), "0.8");
            EXPECT_EQ(row[2].trimmed(), "9.0");
            EXPECT_EQ(row[3], unsolved);
        }
    }
    // The repair writes the value straight into the keypad's table instead of pressing keys.
    for (auto* d : both) d->GetKeypad()->Table(G::kCn).SetValue(8, 90);
    CFaultCheckDlg check(&lab.model);
    check.SelectTab(2);
    // Two faults of 4 points each.
    EXPECT_EQ(check.Sheet().paramTotal, 8);
    for (auto* d : both) {
        const auto row = Cn09Row(check, d->GetEID());
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[1].trimmed(), "9.0");
        EXPECT_EQ(row[3], solved);
        // Column 4 holds the points the fault is worth and column 5 the points earned, equal once
        // it is repaired.
        EXPECT_EQ(row[4], "4");
        EXPECT_EQ(row[5], "4");
    }
    // The student's lab read again keeps the repaired faults and their points.
    lab.model.RebuildParamList(1);
    CFaultCheckDlg reread(&lab.model);
    // The faults are not applied a second time, so the keypads still hold 9.0 and all 8 points
    // stay earned.
    EXPECT_EQ(reread.Sheet().paramTotal, 8);
    EXPECT_EQ(reread.Sheet().paramEarned, 8);
    for (auto* d : both) EXPECT_EQ(Cn09Row(reread, d->GetEID())[3], solved);
    // The picture is taken only when the variable names a folder. The window has to be exposed and
    // its events handled before it is grabbed.
    if (const char* dir = std::getenv("KT_FAULT_SHOTS")) {
        check.show();
        (void)QTest::qWaitForWindowExposed(&check);
        QApplication::processEvents();
        check.grab().save(QString::fromStdString(std::string(dir) + "/param_check" + (GetParam() ? "_en" : "_cn") + ".png"));
    }
}

// Every header and cell of the three lists fits its column; the English headers are longer than
// the widths laid out for the Chinese ones.
TEST_P(FaultCheckParamsTest, ListTextsFitTheirColumns) {
    CabinetLab lab(GetParam() ? "en" : "cn");
    auto* omron = lab.Add<CEDeviceConverterOmron3G3JZA2007>("Omron3G3JZA2007");
    ASSERT_TRUE(omron && omron->GetKeypad());
    lab.model.RebuildParamList(1);
    CFaultCheckDlg check(&lab.model);
    check.SelectTab(2);
    check.SelectDevice(check.DeviceCombo()->findData(omron->GetEID()));
    // An empty list would let the width checks of the cells pass without checking anything.
    ASSERT_GT(check.List(2)->rowCount(), 0);
    for (int t = 0; t < 3; ++t) {
        QTableWidget* list = check.List(t);
        for (int c = 0; c < list->columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "list " << t << " column " << c);
            const QString header = list->horizontalHeaderItem(c)->text();
            // Header and cells are measured with their own font metrics, as the two can use
            // different fonts.
            EXPECT_GE(list->columnWidth(c), list->horizontalHeader()->fontMetrics().horizontalAdvance(header)) << header.toStdString();
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->item(r, c)) {
                    EXPECT_GE(list->columnWidth(c), list->fontMetrics().horizontalAdvance(list->item(r, c)->text()))
                        << list->item(r, c)->text().toStdString();
                }
        }
    }
}

// Each test runs once in Chinese and once in English.
INSTANTIATE_TEST_SUITE_P(Languages, FaultCheckParamsTest, testing::Values(0, 1));

}  // namespace
