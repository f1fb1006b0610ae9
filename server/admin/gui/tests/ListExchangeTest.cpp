// The exam lists' workbook exchange through the examinee dialog: export, import and the chooser.
#include "server/admin/gui/TableListDlg.h"
#include "server/admin/gui/TestDataDlg.h"
#include "server/admin/gui/TestScoreDlg.h"

#include "server/admin/gui/tests/ExamFixture.h"
#include "server/workbook/Workbook.h"
#include "ui/ComboListCtrl.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <fstream>

namespace {

// Widens byte by byte without decoding, so it is right for ASCII only.
std::u16string U(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
// A read cell's text: the reader keeps plain ASCII as an 8-bit text.
std::string TextOf(const CWorkbookCell* cell) {
    // Tells a cell that does not exist from one that holds an empty text.
    if (!cell) return "<none>";
    if (cell->GetType() == CWorkbookCell::STRING) return cell->GetString();
    return std::string(cell->GetWString().begin(), cell->GetWString().end());
}

// Runs the dialogs' engines without user input: the helpers replace the questions for a batch name
// and a sheet with callbacks that answer at once.
class ListExchangeTest : public ExamFixture {
protected:
    void SetUp() override {
        ExamFixture::SetUp();
        // These captions are what the import matches against the sheet's first row, so Captions()
        // must build the same names.
        for (int c = 0; c < 16; ++c) g_LangIni.SetValue("CTestDataDlg", "rgtsz" + std::to_string(c), "Col" + std::to_string(c));
        g_LangIni.SetValue("CTestDataDlg", "MSG_IMPORTED", "%d stored %d refused");
        g_LangIni.SetValue("CTestDataDlg", "MSG_IMPORTNOID", "%d without ID");
        g_LangIni.SetValue("CTestDataDlg", "MSG_FILEFAIL", "unreadable %s");
        g_LangIni.SetValue("CTestDataDlg", "MSG_EXPORTFAIL", "unwritten %s");
        book = InProgram("exchange.xls");
    }
    // The name is captured by value because the engine keeps the callback after this helper has
    // returned.
    static void Batch(CTestDataDlg& dialog, const std::string& name) {
        dialog.Engine().askName = [name](std::string& typed) {
            typed = name;
            return true;
        };
        dialog.Engine().AddBatch();
    }
    // Fills only columns 0 and 1 and leaves the other 14 empty. The row goes straight into the
    // database, so the list shows it only after Refresh. A failed ASSERT here leaves just this
    // helper, not the test.
    static void Examinee(CTestDataDlg& dialog, const std::string& id, const std::string& name) {
        std::vector<std::string> values(16);
        values[0] = id;
        values[1] = name;
        ASSERT_EQ(dialog.Engine().GetDatabase().Insert(dialog.Engine().CurrentBatch(), values), "");
        dialog.Engine().Refresh();
    }
    bool Export(CTestDataDlg& dialog) {
        return dialog.Engine().ExportWorkbook("Examinees", Captions(), 16, book);
    }
    bool Import(CTestDataDlg& dialog, const std::string& path, int choice = 0) {
        // Records the sheet names it is offered. If the import never asks, offered keeps its
        // former content, so a test that expects no question clears it first.
        dialog.Engine().chooseSheet = [this, choice](const std::vector<std::string>& names, int& index) {
            offered = names;
            index = choice;
            return true;
        };
        return dialog.Engine().ImportWorkbook("Examinees", Captions(), 16, path);
    }
    static std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (int c = 0; c < 16; ++c) captions.push_back("Col" + std::to_string(c));
        return captions;
    }
    // Reads the cells from the list control, so it checks what the dialog shows after its refresh.
    static Strings Column(CComboListCtrl* list, int column) {
        Strings cells;
        for (int r = 0; r < list->GetItemCount(); ++r) cells.push_back(list->GetItemText(r, column));
        return cells;
    }
    // Reads the file with a second, independent reader, so that a mistake shared by CWorkbook's
    // writer and reader still shows. Each sheet gives one line: name, rows, columns, then cells
    // (0,0), (1,0) and (1,1). A sheet needs at least two rows and two columns, or the script
    // fails.
    std::string Xlrd(const std::string& path) {
        const std::string script = InProgram("read_book.py");
        // The stream is a temporary that closes at the end of the statement, so the script is
        // completely written before python starts.
        std::ofstream(script) << "import sys, xlrd\n"
                                 "b = xlrd.open_workbook(sys.argv[1])\n"
                                 "for s in b.sheets():\n"
                                 "    print(s.name, s.nrows, s.ncols, s.cell_value(0, 0), s.cell_value(1, 0), s.cell_value(1, 1))\n";
        std::string out;
        // Error output is merged in, so a python failure appears in the failed comparison instead
        // of an unexplained empty text.
        if (FILE* pipe = ::popen(("/usr/bin/python3 " + script + " '" + path + "' 2>&1").c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }

    std::string book;
    // The sheet names given to the chooser by the last import that asked.
    std::vector<std::string> offered;
};

TEST_F(ListExchangeTest, ExportWritesTheBatchAsItsSheetAndReplacesItWhole) {
    CTestDataDlg dialog;
    Batch(dialog, "Alpha");
    for (const char* id : {"11", "12", "13"}) Examinee(dialog, id, std::string("n") + id);
    ASSERT_TRUE(Export(dialog));
    {
        CWorkbook read;
        ASSERT_TRUE(read.Load(book));
        ASSERT_EQ(read.GetTotalWorkSheets(), 1);
        CWorksheet* sheet = read.GetWorksheet(0);
        EXPECT_EQ(sheet->GetName(), "Alpha");
        // One caption row and three examinees.
        EXPECT_EQ(sheet->GetTotalRows(), 4);
        // The sheet is wider than the 16 captions passed in: columns 16 to 19 are written as well.
        EXPECT_EQ(sheet->GetTotalCols(), 20);
        EXPECT_EQ(TextOf(sheet->Cell(0, 15)), "Col15");
        EXPECT_EQ(TextOf(sheet->Cell(3, 1)), "n13");
        // The cells past the list's columns: empty texts.
        EXPECT_EQ(TextOf(sheet->Cell(1, 19)), "");
    }
    EXPECT_EQ(Xlrd(book), "Alpha 4 20 Col0 11 n11\n");

    Batch(dialog, "Beta");
    Examinee(dialog, "21", "n21");
    // The file already holds Alpha; exporting Beta must add a sheet and keep the first.
    ASSERT_TRUE(Export(dialog));
    // Index 1 is Alpha, since a new dialog already has a batch of its own at index 0.
    dialog.Batches()->setCurrentIndex(1);
    dialog.Engine().Refresh();
    // Deletes behind the dialog's back, hence the Refresh before exporting. Had the export only
    // written over the old sheet, row 13 would remain and the count would still be 4 instead of 3.
    dialog.Engine().GetDatabase().DeleteRows("Alpha", "IDNum", "13");
    dialog.Engine().Refresh();
    ASSERT_TRUE(Export(dialog));
    // Alpha again: two rows, the third of the first export gone.
    EXPECT_EQ(Xlrd(book), "Alpha 3 20 Col0 11 n11\nBeta 2 20 Col0 21 n21\n");
}

TEST_F(ListExchangeTest, AnExportThatCannotBeWrittenIsTold) {
    CTestDataDlg dialog;
    Batch(dialog, "Alpha");
    Examinee(dialog, "11", "n11");
    // The folder does not exist, so the file cannot be created; Export reads its path from book.
    book = InProgram("no_such_folder/exchange.xls");
    EXPECT_FALSE(Export(dialog));
    EXPECT_EQ(Shown(), Strings{"unwritten " + book});
}

TEST_F(ListExchangeTest, ImportChoosesASheetStoresItsRowsAndCountsTheRefused) {
    CTestDataDlg dialog;
    Batch(dialog, "Alpha");
    for (const char* id : {"11", "12", "13"}) Examinee(dialog, id, "x");
    ASSERT_TRUE(Export(dialog));
    Batch(dialog, "Beta");
    Examinee(dialog, "21", "y");
    ASSERT_TRUE(Export(dialog));
    Batch(dialog, "Gamma");
    // Collides with Alpha's 12, so of the three imported rows 11 and 13 are stored and 12 is
    // refused.
    Examinee(dialog, "12", "already");
    // Drops anything recorded while the batches were set up, so Shown() holds the import's report
    // alone.
    m_boxes.Clear();
    ASSERT_TRUE(Import(dialog, book, 0));
    // Gamma is missing because it was never exported: the names come from the file, not from the
    // dialog's batches.
    EXPECT_EQ(offered, (Strings{"Alpha", "Beta"}));
    // Filled again from the table: the stored row 12 keeps its name.
    EXPECT_EQ(Column(dialog.List(), 0), (Strings{"12", "11", "13"}));
    EXPECT_EQ(Column(dialog.List(), 1), (Strings{"already", "x", "x"}));
    EXPECT_EQ(Shown(), Strings{"2 stored 1 refused"});

    // One sheet: no chooser.
    offered.clear();
    const std::string single = InProgram("single.xls");
    {
        CWorkbook one;
        // Only one of the 16 captions is present, which is enough for an import as long as it is
        // the ID number's.
        one.AddWorksheet("S", 0)->Cell(0, 0)->SetWString(U("Col0"));
        one.GetWorksheet(0)->Cell(1, 0)->SetWString(U("77"));
        ASSERT_TRUE(one.SaveAs(single));
    }
    ASSERT_TRUE(Import(dialog, single));
    EXPECT_TRUE(offered.empty());
    // Still batch Gamma: the row is added after those already there.
    EXPECT_EQ(Column(dialog.List(), 0).back(), "77");

    m_boxes.Clear();
    EXPECT_FALSE(Import(dialog, InProgram("missing.xls")));
    EXPECT_EQ(Shown(), Strings{"unreadable " + InProgram("missing.xls")});
}

TEST_F(ListExchangeTest, ColumnsAreFoundByCaptionInAnyOrderAndEitherTextForm) {
    CTestDataDlg dialog;
    Batch(dialog, "Alpha");
    const std::string path = InProgram("typed.xls");
    {
        CWorkbook typed;
        CWorksheet* sheet = typed.AddWorksheet("Typed", 0);
        sheet->Cell(0, 0)->SetWString(U("COL3"));   // another case, another place
        sheet->Cell(0, 1)->SetString("col1");       // 8-bit, as spreadsheet programs write ASCII
        sheet->Cell(0, 2)->SetWString(U("Col0"));
        sheet->Cell(0, 3)->SetWString(U("Col0"));   // a second match does not count
        // The first ID lies below 2^53 and is held exactly. The second lies above 2^56, where
        // doubles are 16 apart, so ...1234 becomes ...1232, the value expected below.
        const struct {
            double id;
            double name;  // a number where a name goes
            const char* level;
        } rows[] = {{123456789012345, 42.5, "  3 "}, {110101199001011234.0, 7, ""}};
        int r = 1;
        for (const auto& row : rows) {
            sheet->Cell(r, 2)->SetDouble(row.id);
            sheet->Cell(r, 3)->SetWString(U("ignored"));
            sheet->Cell(r, 1)->SetDouble(row.name);
            // An empty level writes no cell at all, so the import also meets a missing cell within
            // a filled row.
            if (*row.level) sheet->Cell(r, 0)->SetWString(U(row.level));
            ++r;
        }
        sheet->Cell(3, 2)->SetInteger(99);  // an integer cell; the rest of the row empty
        ASSERT_TRUE(typed.SaveAs(path));
    }
    ASSERT_TRUE(Import(dialog, path));
    // Whole numbers as their digits, an 18-digit ID number too (as the double holds it); fractions
    // in the long form.
    EXPECT_EQ(Column(dialog.List(), 0), (Strings{"123456789012345", "110101199001011232", "99"}));
    EXPECT_EQ(Column(dialog.List(), 1), (Strings{"42.500000", "7", ""}));
    // Taken from sheet column 0 under COL3, with the blanks around the 3 removed.
    EXPECT_EQ(Column(dialog.List(), 3), (Strings{"3", "", ""}));
    // No caption in the sheet matches Col2, so the column stays empty instead of taking a
    // neighbour's values.
    EXPECT_EQ(Column(dialog.List(), 2), (Strings{"", "", ""}));
    // A missing cell reads as ten blanks here, yet the imported columns above are empty, so the
    // import must strip them.
    EXPECT_EQ(CTestClassesCommon::GetCellText(*CWorkbook().AddWorksheet("e", 0), 0, 0), std::string(10, ' '));
}

TEST_F(ListExchangeTest, TheChooserOffersEverySheetWithTheFirstPreselected) {
    CTABLEListDlg chooser;
    for (int k = 0; k < 25; ++k) chooser.names.push_back("Sheet" + std::to_string(k));
    // exec() blocks, so the checks are queued and run once its event loop starts, while the dialog
    // is open.
    QTimer::singleShot(0, &chooser, [&] {
        EXPECT_EQ(chooser.List()->count(), 25);
        EXPECT_EQ(chooser.List()->currentRow(), 0);
        chooser.List()->setCurrentRow(24);
        chooser.accept();
    });
    ASSERT_EQ(chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(chooser.selectedIndex, 24);
    EXPECT_EQ(chooser.selectedName, "Sheet24");

    CTABLEListDlg empty;
    QTimer::singleShot(0, &empty, [&] {
        empty.accept();  // nothing to hand back: stays open
        EXPECT_TRUE(empty.isVisible());
        // Needed to end exec(), since accept() left the dialog open.
        empty.reject();
    });
    EXPECT_EQ(empty.exec(), QDialog::Rejected);
}

TEST_F(ListExchangeTest, TheDialogsButtonsExchangeAndPreviewTheList) {
    // Each key is its own text, so the title and subtitle below show which texts were joined and
    // in what order.
    for (const char* key : {"TestTakersList", "TypeofWork", "Level", "Allprof", "AllLevel"})
        g_LangIni.SetValue("CTestDataDlg", key, key);
    Write(InProgram("test/General_EN.ini"), "[OCCUPATION]\nNUM=1\nNAME1=lathe\nCODE1=0401\n");
    CTestDataDlg dialog;
    Examinee(dialog, "11", "Ann");
    std::vector<bool> saves;
    // Stands in for the file dialog and notes the direction asked for: true for saving, false for
    // opening.
    dialog.Engine().askFile = [&](bool save, const std::string&) {
        saves.push_back(save);
        return book;
    };
    dialog.ToolButton(0)->click();
    // No batch was added, so the examinee went into the one the dialog starts with, testinfo.
    EXPECT_EQ(Xlrd(book), "testinfo 2 20 Col0 11 Ann\n");
    // The new batch is empty, so Ann can only appear in it through the import.
    Batch(dialog, "Other");
    dialog.ToolButton(1)->click();
    EXPECT_EQ(saves, (std::vector<bool>{true, false}));
    EXPECT_EQ(Column(dialog.List(), 1), Strings{"Ann"});

    bool asked = false;
    // Returning true lets the button go on to the preview; a real setup dialog would wait for
    // input.
    dialog.askSetup = [&] {
        asked = true;
        return true;
    };
    dialog.show();
    dialog.ToolButton(2)->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(dialog.ListJob().Title(), "TestTakersList");
    // Each label is followed by its value, here the texts for all occupations and all levels.
    EXPECT_EQ(dialog.ListJob().Subtitle(), "TypeofWorkAllprofLevelAllLevel");
    // The preview is the dialog's own window, so the running dialog does not block it.
    ASSERT_TRUE(dialog.ListJob().PreviewWindow());
    EXPECT_EQ(dialog.ListJob().PreviewWindow()->parentWidget(), &dialog);
    EXPECT_TRUE(dialog.ListJob().PreviewWindow()->isVisible());
    dialog.ListJob().PreviewWindow()->close();
}

TEST_F(ListExchangeTest, ScoresAreNotImportedWithoutABatch) {
    g_LangIni.SetValue("CTestScoreDlg", "newtable", "newtable");
    CTestScoreDlg dialog;
    // Answers the confirmation that DeleteBatch asks for, after which the scores have no batch
    // left.
    m_boxes.QueueAnswer(kt::IDYES);
    dialog.Engine().DeleteBatch();
    bool asked = false;
    dialog.Engine().askFile = [&](bool, const std::string&) {
        asked = true;
        return book;
    };
    m_boxes.Clear();
    dialog.ToolButton(1)->click();
    // The import is turned down before a file is asked for, not after one has been chosen.
    EXPECT_FALSE(asked);
    EXPECT_EQ(Shown(), Strings{"newtable"});
}

// The result list of the answered papers, exported, into the scores: a row without an ID number is
// refused, counted and told with its reason, and none is stored in part; an ID number written as
// a number reads as its digits.
TEST_F(ListExchangeTest, ScoresImportOnlyRowsWithTheirIdNumber) {
    // The scores have six columns: S0 is matched with the name, S1 with the ID number and S2 with
    // the score.
    for (int c = 0; c < 6; ++c) g_LangIni.SetValue("CTestScoreDlg", "rgtsz" + std::to_string(c), "S" + std::to_string(c));
    CTestScoreDlg dialog;
    dialog.Engine().askName = [](std::string& typed) {
        typed = "Final";
        return true;
    };
    dialog.Engine().AddBatch();
    {
        CWorkbook sheetBook;
        CWorksheet* sheet = sheetBook.AddWorksheet("Final", 0);
        // The result list's own columns (user, name, score) and an ID number column filled in part.
        for (const auto& [c, caption] : {std::pair{0, "User"}, {1, "S0"}, {2, "S2"}, {3, "S1"}})
            sheet->Cell(0, c)->SetWString(U(caption));
        const struct {
            const char* name;
            double score;
            double id;  // 0: none
        } rows[] = {{"Li", 18.5, 110101199202022352.0}, {"Wu", 20, 0}, {"Ma", 16, 0}};
        for (int r = 0; r < 3; ++r) {
            sheet->Cell(r + 1, 1)->SetWString(U(rows[r].name));
            sheet->Cell(r + 1, 2)->SetDouble(rows[r].score);
            // Zero leaves the cell out, which makes Wu and Ma the two rows without an ID number.
            if (rows[r].id) sheet->Cell(r + 1, 3)->SetDouble(rows[r].id);
        }
        ASSERT_TRUE(sheetBook.SaveAs(book));
    }
    std::vector<std::string> captions;
    for (int c = 0; c < 6; ++c) captions.push_back("S" + std::to_string(c));
    m_boxes.Clear();
    ASSERT_TRUE(dialog.Engine().ImportWorkbook("Scores", captions, 6, book));
    // Rows without an ID number are counted on their own line and not among the refused.
    EXPECT_EQ(Shown(), Strings{"1 stored 0 refused\n2 without ID"});
    EXPECT_EQ(Column(dialog.List(), 0), Strings{"Li"});
    // Unlike the ID in the caption test, this number is a multiple of 16, so the double holds it
    // exactly and all 18 digits come back.
    EXPECT_EQ(Column(dialog.List(), 1), Strings{"110101199202022352"});
    EXPECT_EQ(Column(dialog.List(), 2), Strings{"18.500000"});
}

}  // namespace
