#include "server/papers/ExamLibrary.h"
#include "server/papers/tests/PaperFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Change = CExamLibrary::Change;
using Names = std::vector<std::string>;

class ExamLibraryTest : public PaperFixture {
protected:
    static constexpr const char* kTypes =
        "[TYPE1]\nNAME=single.qst\n[TYPE2]\nNAME=multiple.qst\n[TYPE3]\nNAME=truefalse.qst\n";
    // Three libraries A, B, C in folders dA, dB, dC, each with one single-choice question.
    void WriteThree() {
        Write(m_exam + "/Exam.ini", std::string("[LIB_EN]\nLIBNUM=3\nNAME1=A\nDIR1=dA\nNAME2=B\nDIR2=dB\nNAME3=C\nDIR3=dC\n") + kTypes);
        for (const char* name : {"A", "B", "C"}) {
            fs::create_directories(m_exam + "/d" + name);
            QuestionList list;
            list.push_back(Question("2025010100000" + std::string(1, name[0] - 'A' + '1'), 0, name));
            WriteQuestions(m_exam + "/d" + name + "/single.qst", list);
        }
    }
    static Names LabelsOf(CExamLibrary& library, int type) { return Labels(library.Questions(type)); }
    // A value of Exam.ini as written.
    std::string Ini(const std::string& section, const std::string& key) const {
        CIniFile ini(m_exam + "/Exam.ini");
        ini.ReadFile();
        return ini.GetValue(section, key);
    }
};

TEST_F(ExamLibraryTest, AnEmptyOrUncountedListGetsItsFirstLibraryNumberedOneInTheLanguagesSection) {
    for (const std::string count : {"LIBNUM=0\n", ""}) {
        fs::remove_all(m_exam + "/new");
        Write(m_exam + "/Exam.ini", "[LIB]\nLIBNUM=0\n[LIB_EN]\n" + count + kTypes);
        CExamLibrary library(m_exam, 1, 3);
        ASSERT_TRUE(library.Open());
        EXPECT_TRUE(library.Names().empty());
        EXPECT_EQ(library.Current(), -1);
        ASSERT_EQ(library.Add("new"), Change::Done);
        EXPECT_EQ(library.Names(), Names{"new"});
        EXPECT_EQ(library.Current(), 0);
        EXPECT_EQ(Ini("LIB_EN", "LIBNUM"), "1");
        EXPECT_EQ(Ini("LIB_EN", "NAME1"), "new");
        EXPECT_EQ(Ini("LIB_EN", "DIR1"), "new");
        EXPECT_EQ(Ini("LIB", "LIBNUM"), "0");
        // The first save makes every type's file, empty.
        ASSERT_TRUE(library.SaveQuestionFiles());
        for (const char* file : {"single.qst", "multiple.qst", "truefalse.qst"})
            EXPECT_EQ(Read(m_exam + "/new/" + file), std::string("\1\0\0\0\0\0\0\0", 8)) << file;
    }
}

TEST_F(ExamLibraryTest, ImportDropsKnownIdentifiersWithoutCaseAndForeignTypesAndExportGoesByType) {
    WriteThree();
    CExamLibrary library(m_exam, 1, 3);
    ASSERT_TRUE(library.Open());
    // The id "2025010100000a" is held; the file brings it in capitals, a new one twice, a true or
    // false question and one of a type the language does not name.
    library.Questions(0)[0]->m_szId = {};
    std::memcpy(library.Questions(0)[0]->m_szId.data(), "2025010100000a", 14);
    ASSERT_TRUE(library.SaveQuestionFiles());
    QuestionList lib;
    lib.push_back(Question("2025010100000A", 0, "again"));
    lib.push_back(Question("20250101000009", 2, "tf1"));
    lib.push_back(Question("20250101000008", 0, "s-new"));
    lib.push_back(Question("20250101000008", 0, "s-new twice"));
    lib.push_back(Question("20250101000007", 7, "foreign"));
    lib.push_back(Question("20250101000006", 2, "tf2"));
    WriteQuestions(m_root + "/in.lib", lib);
    ASSERT_TRUE(library.Import(m_root + "/in.lib"));
    EXPECT_EQ(LabelsOf(library, 0), (Names{"A", "s-new"}));
    EXPECT_EQ(LabelsOf(library, 2), (Names{"tf1", "tf2"}));
    // Saved and read again: the files hold the same.
    EXPECT_EQ(LabelsOfFile(m_exam + "/dA/single.qst"), (Names{"A", "s-new"}));
    ASSERT_TRUE(library.Export(m_root + "/out.lib"));
    EXPECT_EQ(LabelsOfFile(m_root + "/out.lib"), (Names{"A", "s-new", "tf1", "tf2"}));

    // A file cut short changes nothing.
    const std::string whole = Read(m_root + "/in.lib");
    Write(m_root + "/cut.lib", whole.substr(0, whole.size() - 3));
    EXPECT_FALSE(library.Import(m_root + "/cut.lib"));
    EXPECT_EQ(LabelsOf(library, 0), (Names{"A", "s-new"}));
}

TEST_F(ExamLibraryTest, DeletingTheSecondOfThreeMovesTheThirdDownAndOpensIt) {
    WriteThree();
    CExamLibrary library(m_exam, 1, 3);
    ASSERT_TRUE(library.Open());
    library.OpenLibrary(1);
    ASSERT_TRUE(library.Delete());
    EXPECT_FALSE(fs::exists(m_exam + "/dB"));
    EXPECT_EQ(library.Names(), (Names{"A", "C"}));
    EXPECT_EQ(library.Current(), 1);
    EXPECT_EQ(LabelsOf(library, 0), Names{"C"});
    EXPECT_EQ(Ini("LIB_EN", "LIBNUM"), "2");
    EXPECT_EQ(Ini("LIB_EN", "NAME2"), "C");
    EXPECT_EQ(Ini("LIB_EN", "DIR2"), "dC");
    // The last deleted: the one before opens; none left: nothing open.
    ASSERT_TRUE(library.Delete());
    EXPECT_EQ(library.Current(), 0);
    ASSERT_TRUE(library.Delete());
    EXPECT_EQ(library.Current(), -1);
    EXPECT_EQ(Ini("LIB_EN", "LIBNUM"), "0");
}

TEST_F(ExamLibraryTest, NamesAreSafeAndUniqueWithoutCase) {
    WriteThree();
    CExamLibrary library(m_exam, 1, 3);
    ASSERT_TRUE(library.Open());
    // A blank at the end is lost when Exam.ini is read again, and the library with its folder.
    for (const std::string bad : {"../x", "a/b", "", "a\\b", "c:d", "..", "lib "}) {
        EXPECT_EQ(library.Add(bad), Change::BadName) << bad;
        EXPECT_EQ(library.Rename(bad), Change::BadName) << bad;
    }
    EXPECT_FALSE(fs::exists(m_root + "/dist/bin/server/files/x"));
    EXPECT_FALSE(fs::exists(m_exam + "/lib "));
    EXPECT_EQ(library.Add("b"), Change::NameTaken);
    EXPECT_EQ(library.Rename("c"), Change::NameTaken);
    // Its own name in other case; the folder stays.
    EXPECT_EQ(library.Rename("a"), Change::Done);
    EXPECT_EQ(library.Names()[0], "a");
    EXPECT_EQ(Ini("LIB_EN", "DIR1"), "dA");
    EXPECT_EQ(LabelsOf(library, 0), Names{"A"});
    // A folder that exists already is not taken over.
    fs::create_directories(m_exam + "/D");
    EXPECT_EQ(library.Add("D"), Change::NotCreated);
    EXPECT_EQ(library.Names().size(), 3u);
}

TEST_F(ExamLibraryTest, AnEntryLeadingOutOfTheTreeIsNeverReadOrDeletedAndADamagedFileIsKept) {
    WriteThree();
    Write(m_exam + "/Exam.ini", std::string("[LIB_EN]\nLIBNUM=2\nNAME1=out\nDIR1=../../etc\nNAME2=A\nDIR2=dA\n") + kTypes);
    const std::string etc = m_exam + "/../../etc";
    fs::create_directories(etc);
    QuestionList outside;
    outside.push_back(Question("20250101000005", 0, "outside"));
    WriteQuestions(etc + "/single.qst", outside);
    CExamLibrary library(m_exam, 1, 3);
    ASSERT_TRUE(library.Open());
    EXPECT_EQ(library.Names(), (Names{"out", "A"}));
    EXPECT_TRUE(LabelsOf(library, 0).empty());
    ASSERT_TRUE(library.Delete());
    EXPECT_TRUE(fs::exists(etc + "/single.qst"));
    EXPECT_EQ(library.Names(), Names{"A"});
    EXPECT_EQ(LabelsOf(library, 0), Names{"A"});

    // A type file cut short is not half read and the save leaves it for repair.
    const std::string whole = Read(m_exam + "/dA/single.qst");
    Write(m_exam + "/dA/single.qst", whole.substr(0, whole.size() - 2));
    library.OpenLibrary(0);
    EXPECT_TRUE(LabelsOf(library, 0).empty());
    ASSERT_TRUE(library.SaveQuestionFiles());
    EXPECT_EQ(Read(m_exam + "/dA/single.qst"), whole.substr(0, whole.size() - 2));
}

TEST_F(ExamLibraryTest, MoreTypesThanTenAreCut) {
    CExamLibrary library(m_exam, 1, 12);
    EXPECT_EQ(library.TypeCount(), 10);
}

}  // namespace
