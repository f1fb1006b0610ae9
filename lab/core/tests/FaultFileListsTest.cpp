/*
 * Checks the header parser and the listings of fault files and templates against files built byte
 * by byte. Int32 and Text encode single fields, Header joins them into a whole header, and Folder
 * puts the bytes into a temporary directory that goes away with the object. A Folder must
 * therefore outlive the listing calls, which read from disk.
 */
#include "lab/core/FaultFileLists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Low byte first whatever the host's byte order, so -5 becomes FB FF FF FF.
std::string Int32(int32_t v) {
    const uint32_t u = uint32_t(v);
    return {char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24 & 0xFF)};
}
std::string Text(const std::string& s) { return Int32(int32_t(s.size())) + s; }

std::string Header(const std::string& name, int32_t total, int32_t score) {
    return Text("desc") + Text("T1") + Text(name) + Text("098801") + Text("k001") + Text("Male") + Text("Unit") +
           Int32(total) + Int32(score) + "packed lab";
}

class Folder {
public:
    Folder() {
        // mkdtemp replaces the six X in place, so the pattern must be a writable string.
        std::string pattern = (fs::temp_directory_path() / "kt-faultlist-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(m_path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    void Write(const std::string& relative, const std::string& bytes) const {
        fs::create_directories((m_path / relative).parent_path());
        std::ofstream(m_path / relative, std::ios::binary) << bytes;
    }
    std::string Path() const { return m_path.string(); }

private:
    fs::path m_path;
};

}  // namespace

TEST(FaultFileHeader, ReadsNineFieldsAndRefusesCutOrOverlongHeaders) {
    tag_FaultFileHeaderFields h;
    ASSERT_TRUE(ParseFaultFileHeader(Header("Li", 30, -5), h));
    EXPECT_EQ(h.description, "desc");
    EXPECT_EQ(h.templateName, "T1");
    EXPECT_EQ(h.studentName, "Li");
    EXPECT_EQ(h.gender, "Male");
    EXPECT_EQ(h.total, 30);
    EXPECT_EQ(h.score, -5);
    // A length of 0 or less is an empty text without bytes.
    std::string negative = Int32(-3) + Header("x", 1, 1).substr(8);
    // substr(8) dropped the length and the four letters of "desc"; the -3 takes their place and
    // the next field follows directly.
    ASSERT_TRUE(ParseFaultFileHeader(negative, h));
    EXPECT_EQ(h.description, "");
    const std::string full = Header("Li", 30, 7);
    const tag_FaultFileHeaderFields before = h;
    // In order: the ten content bytes and the four of the score cut off, a length above the limit,
    // 1000 announced with three bytes present, and one byte where a length needs four.
    for (const std::string& bad : {full.substr(0, full.size() - 14), Int32(kMaxFaultHeaderText + 1) + full,
                                   Int32(1000) + std::string("abc"), std::string("\x01")}) {
        EXPECT_FALSE(ParseFaultFileHeader(bad, h));
        // The name is still "x" from the parse above, so any other value would show that a refused
        // header was partly written.
        EXPECT_EQ(h.studentName, before.studentName);
    }
}

TEST(FaultFileLists, TemplateFoldersAndFilesFromHeaders) {
    Folder root;
    root.Write("T1[first]/a.fclz", Header("Li", 30, -5));
    root.Write("T1[first]/b.fclz", Header("", 20, 20));
    // 20 bytes end right after the name (8 + 6 + 6), so the file is listed but marked damaged.
    root.Write("T1[first]/cut.fclz", Header("Wu", 1, 1).substr(0, 20));
    root.Write("T1[first]/note.txt", "x");
    root.Write("T2[second]/c.fclz", Header("Ma", 10, 0));
    root.Write("[nameless]/d.fclz", Header("No", 1, 1));
    root.Write("plain/e.fclz", Header("No", 1, 1));
    const auto folders = ListFaultTemplateFolders(root.Path());
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0].name, "T1");
    EXPECT_EQ(folders[0].description, "first");
    EXPECT_EQ(folders[1].name, "T2");
    EXPECT_EQ(folders[2].name, "All");
    EXPECT_EQ(folders[2].description, "None");

    const auto rows = ListFaultFiles(root.Path(), folders[0], folders);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].fileTitle, "a");
    EXPECT_EQ(rows[0].header.score, -5);
    EXPECT_EQ(rows[1].header.studentName, "");
    EXPECT_FALSE(rows[1].damaged);
    EXPECT_EQ(rows[2].fileTitle, "cut");
    EXPECT_TRUE(rows[2].damaged);
    const auto all = ListFaultFiles(root.Path(), folders[2], folders);
    // Three files of T1 and one of T2; the folders without a name or brackets add none.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].fileTitle, "c");

    const auto none = ListFaultTemplateFolders(root.Path() + "/missing");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(ListFaultFiles(root.Path() + "/missing", none[0], none).empty());
}

TEST(FaultTemplateList, RemarkSizeAndDamagedRows) {
    Folder dir;
    // 4 length bytes and 13 letters make 17, filled up to 2048 bytes, which is listed as 2.00.
    dir.Write("a.ftlz", Text("Motor circuit") + std::string(2048 - 17, 'z'));
    dir.Write("b.ftlz", Int32(0) + "zzz");
    dir.Write("c.ftlz", Int32(50) + "short");
    // The explicit length 3 keeps the zero byte in the string; the remark is expected without it.
    dir.Write("d.ftlz", Int32(3) + std::string("ab\0", 3) + "z");
    dir.Write("e.lab", "x");
    const auto rows = ListFaultTemplates(dir.Path());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].fileName, "a.ftlz");
    EXPECT_EQ(rows[0].remark, "Motor circuit");
    EXPECT_EQ(rows[0].sizeText, "  2.00");
    EXPECT_EQ(rows[1].remark, "NONE");
    EXPECT_TRUE(rows[2].damaged);
    EXPECT_FALSE(rows[3].damaged);
    EXPECT_EQ(rows[3].remark, "ab");
    EXPECT_TRUE(ListFaultTemplates(dir.Path() + "/missing").empty());
}
