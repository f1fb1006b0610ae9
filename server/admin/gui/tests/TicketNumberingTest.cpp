/*
 * Runs NumberTickets on an engine wired to bare controls, without the ticket dialog around it, and
 * then checks the generator dialog that supplies its arguments. Holders are inserted directly into
 * the table, so Refresh has to bring them into the list before they can be numbered.
 */
#include "server/admin/gui/TicketNUMGenerateDlg.h"

#include "server/admin/gui/TestClassesCommon.h"
#include "server/admin/gui/tests/ExamFixture.h"
#include "ui/ComboListCtrl.h"

#include <QComboBox>
#include <QDateEdit>

#include <QLocale>

namespace {

class TicketNumberingTest : public ExamFixture {
protected:
    void SetUp() override {
        ExamFixture::SetUp();
        g_LangIni.SetValue("CTicketNUMGenerateDlg", "sTemp1", "Room %d");
        g_LangIni.SetValue("CTicketNUMGenerateDlg", "sTemp2", "Batch %d");
        m_engine.SetDatabasePath(ExamDatabasePath(SCHEMA_TICKET));
        m_engine.SetSchemaIndex(SCHEMA_TICKET);
        // Path, schema and controls are set before LoadBatches, which needs all of them to open
        // the table and fill the batch box.
        m_engine.SetControls(&m_list, &m_batches, &m_occupations, nullptr);
        const std::vector<int> widths(19, 50);
        m_engine.SetupColumns(19, widths.data(), {});
        m_engine.LoadBatches();
        m_occupations.addItem("all");
        m_occupations.addItem("mill");
    }
    void AddHolder(const std::string& id, const std::string& occupation) {
        std::vector<std::string> row(19);
        // A row has 19 values; index 3 is the ID and index 6 the occupation that the filter
        // compares.
        row[3] = id;
        row[6] = occupation;
        ASSERT_EQ(m_engine.GetDatabase().Insert("testinfo", row), "");
    }
    // ATNum by IDNum as stored.
    std::map<std::string, std::string> Stored() {
        CSQLiteClass& db = m_engine.GetDatabase();
        db.Select("testinfo");
        std::map<std::string, std::string> numbers;
        for (int r = 1; r <= db.rowCount; ++r) numbers[db.CellText(3, r)] = db.CellText(2, r);
        return numbers;
    }
    // The engine is given the addresses of these controls. Members are destroyed in reverse order,
    // so declaring the controls first lets them outlive it.
    CComboListCtrl m_list;
    QComboBox m_batches, m_occupations;
    CTestClassesCommon m_engine;
};

TEST_F(TicketNumberingTest, TheShownRowsAreNumberedFromTheFirstSerialAndTheWholeBatchShown) {
    EXPECT_FALSE(NumberTickets(m_engine, "2013-5-20", 3, 12, 0));  // an empty list: nothing
    for (const char* id : {"a", "b", "c", "d"}) AddHolder(id, std::string(id) == "b" ? "lathe" : "mill");
    m_occupations.setCurrentIndex(1);
    m_engine.Refresh();
    ASSERT_EQ(m_list.GetItemCount(), 3);
    // The filter shows a, c and d, so they get serials 0099, 0100 and 0101, while b keeps an empty
    // number.
    ASSERT_TRUE(NumberTickets(m_engine, "2013-5-20", 3, 12, 99));
    EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"a", "2013520030120099"},
                                                            {"b", ""},
                                                            {"c", "2013520030120100"},
                                                            {"d", "2013520030120101"}}));
    EXPECT_EQ(m_list.GetItemCount(), 4);  // the whole batch
    ASSERT_TRUE(NumberTickets(m_engine, "2014-1-2", 10, 100, 0));  // overwrites
    // The parts are 2014, 1, 2, 10, 100 and 0003. The list now shows all four holders, so d is the
    // fourth and gets serial 3, and b in row 1 gets serial 1.
    EXPECT_EQ(Stored()["d"], "201412101000003");  // a one-digit day: one character shorter
    EXPECT_EQ(m_list.GetItemText(1, 2), "201412101000001");
}

TEST_F(TicketNumberingTest, TheGeneratorOffersItsItemsOnlyAndWritesTheDateWithHyphens) {
    // A desktop whose short dates read 20.05.13.
    const QLocale previous;
    // Set before the dialog is built, so that its date field comes up in the German form; examDate
    // must not depend on it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CTicketNUMGenerateDlg dialog;
    EXPECT_FALSE(dialog.rooms->isEditable());
    EXPECT_EQ(dialog.rooms->count(), 10);
    EXPECT_EQ(dialog.batches->count(), 100);
    EXPECT_EQ(dialog.starts->count(), 100);
    EXPECT_EQ(dialog.rooms->itemText(9).toStdString(), "Room 10");
    dialog.date->setDate(QDate(2013, 5, 20));
    dialog.rooms->setCurrentIndex(2);
    dialog.batches->setCurrentIndex(11);
    dialog.accept();
    // Put back before the checks so that the default does not stay German for the tests that
    // follow.
    QLocale::setDefault(previous);
    EXPECT_EQ(dialog.examDate, "2013-5-20");
    // Room and batch are the chosen index plus one, while the first serial starts at 0.
    EXPECT_EQ(dialog.room, 3);
    EXPECT_EQ(dialog.batch, 12);
    EXPECT_EQ(dialog.firstSerial, 0);
}

}  // namespace
