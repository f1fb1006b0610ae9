/*
 * Checks two archive formats by comparing their bytes and by unpacking them: a plain run of name
 * and data records, and a self-extracting program made of an extractor, the packed files, a table
 * and a trailer. The plain archive is packed and unpacked through functions called directly, while
 * a self-extractor is built here and then run through the shell as a separate process. Much of the
 * code concerns refusals: a bad name, a link, a damaged record or a failed build must leave
 * neither partial output nor a changed earlier file.
 */
#include "TestSupport.h"

#include "sharedlib/archive/FileArchives.h"
#include "sharedlib/archive/SelfExtractor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

using lumotest::ReadFile;
using lumotest::TempDir;
using lumotest::WriteFile;
namespace fs = std::filesystem;

namespace {

// The real extractor program, which has to be in place before the tests that build and run an
// archive with it.
const std::string kExtractor = std::string(KT_DIST_DIR) + "/bin/ktsfx";

// Lowest byte first, whatever the host's own order: U32(7) gives 07 00 00 00.
std::string U32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
}

// Both texts carry their length in front and no terminator, so data may hold zero bytes.
// Record("a", "hi") is 4 + 1 + 4 + 2 = 11 bytes.
std::string Record(const std::string& name, const std::string& data) {
    return U32(std::uint32_t(name.size())) + name + U32(std::uint32_t(data.size())) + data;
}

TEST(PlainArchive, RoundTripsTheNonEmptyFilesOfOneLevel) {
    TempDir src, dst;
    // The length is given because a plain literal would end at its zero byte: 5 + 1 + 4 = 10.
    WriteFile(src / "a.ftl", std::string("alpha\0beta", 10));
    WriteFile(src / "B.FTL", "second");
    WriteFile(src / "empty.ftl", "");
    WriteFile(src / "other.txt", "not packed");
    WriteFile(src / "sub/deep.ftl", "not packed either");
    std::string archive = dst / "pack.bin";
    ASSERT_EQ(ArchiveFilesInOnFile(src.Str(), archive, "ftl"), 1);
    // The extension matches in either case, and records come in byte order of their names, with
    // 'B' before 'a'. The empty file, the other extension and the subfolder leave no record.
    EXPECT_EQ(ReadFile(archive), Record("B.FTL", "second") + Record("a.ftl", std::string("alpha\0beta", 10)));

    ASSERT_EQ(UnArchiveFile(archive, dst / "out"), 0);  // the folder is not made
    fs::create_directory(dst / "out");
    ASSERT_EQ(UnArchiveFile(archive, dst / "out"), 1);
    EXPECT_EQ(ReadFile(dst / "out/a.ftl"), std::string("alpha\0beta", 10));
    EXPECT_EQ(ReadFile(dst / "out/B.FTL"), "second");
    EXPECT_FALSE(fs::exists(dst / "out/empty.ftl"));

    EXPECT_EQ(ArchiveFilesInOnFile(src.Str(), dst / "none.bin", "xyz"), 0);
    EXPECT_FALSE(fs::exists(dst / "none.bin"));
    EXPECT_EQ(ArchiveFilesInOnFile("", archive, "ftl"), 0);

    WriteFile(dst / "empty.bin", "");
    // No bytes means no records, which is a valid archive; only the missing file counts as a
    // failure.
    EXPECT_EQ(UnArchiveFile(dst / "empty.bin", dst / "out"), 1);
    EXPECT_EQ(UnArchiveFile(dst / "missing.bin", dst / "out"), 0);
}

TEST(PlainArchive, ARecordThatLeavesTheFolderOrIsDamagedWritesNothing) {
    TempDir dir;
    fs::create_directory(dir / "out");
    // Each archive starts with a good record, so an unpacker that wrote while it read would leave
    // ok.txt behind. In the case of data ending early, the full record is 4 + 5 + 4 + 4 = 17
    // bytes, and 14 keep just one byte of data.
    const std::string cases[] = {
        Record("ok.txt", "fine") + Record("../evil.txt", "x"),
        Record("ok.txt", "fine") + Record("/tmp/evil.txt", "x"),
        Record("ok.txt", "fine") + Record("sub\\evil.txt", "x"),
        Record("ok.txt", "fine") + Record("..", "x"),
        Record("ok.txt", "fine") + Record("", "x"),
        Record("ok.txt", "fine") + Record(std::string(1024, 'n'), "x"),
        Record("ok.txt", "fine") + U32(5) + "ab",            // name runs past the end
        Record("ok.txt", "fine") + Record("t.txt", "data").substr(0, 14),  // data ends early
        Record("ok.txt", "fine") + "\x01\x00",                // a count cut short
    };
    for (const std::string& archive : cases) {
        WriteFile(dir / "a.bin", archive);
        EXPECT_EQ(UnArchiveFile(dir / "a.bin", dir / "out"), 0);
        EXPECT_TRUE(fs::is_empty(dir / "out"));
    }
    // An existing link is never written through.
    fs::create_symlink(dir / "target.txt", dir / "out/ok.txt");
    WriteFile(dir / "a.bin", Record("ok.txt", "fine"));
    EXPECT_EQ(UnArchiveFile(dir / "a.bin", dir / "out"), 0);
    // The link pointed at a file that does not exist, so writing through it would have created
    // that file.
    EXPECT_FALSE(fs::exists(dir / "target.txt"));
    // A later record refused by the target leaves the earlier ones unwritten too.
    fs::create_directory(dir / "out/folder.txt");
    // The folder now holds a link named ok.txt and a directory named folder.txt, two different
    // reasons for refusing a target.
    for (const char* refused : {"ok.txt", "folder.txt"}) {
        WriteFile(dir / "a.bin", Record("first.txt", "1") + Record(refused, "x"));
        EXPECT_EQ(UnArchiveFile(dir / "a.bin", dir / "out"), 0) << refused;
        EXPECT_FALSE(fs::exists(dir / "out/first.txt")) << refused;
    }
}

TEST(PlainArchive, RemoveFilesByExtension) {
    TempDir dir;
    WriteFile(dir / "a.tmp", "1");
    WriteFile(dir / "b.TMP", "2");
    WriteFile(dir / "c.txt", "3");
    // An empty extension is refused, whereas an extension that no file has, further down, still
    // counts as success.
    EXPECT_EQ(RemoveFiles(dir.Str(), ""), 0);
    EXPECT_EQ(RemoveFiles(dir.Str(), "tmp"), 1);
    EXPECT_FALSE(fs::exists(dir / "a.tmp"));
    EXPECT_FALSE(fs::exists(dir / "b.TMP"));
    EXPECT_TRUE(fs::exists(dir / "c.txt"));
    EXPECT_EQ(RemoveFiles(dir.Str(), "none"), 1);
}

TEST(SelfExtractor, TableRecordsAndTrailer) {
    TempDir dir;
    WriteFile(dir / "root/one.txt", "hello");
    WriteFile(dir / "root/sub/two.txt", "");
    WriteFile(dir / "extractor", "EXE!");
    // The base folder with and without its closing slash must give the same relative folders.
    for (std::string base : {dir / "root", dir / "root/"}) {
        CSelfExtractor builder;
        builder.SetBaseFolder(base);
        ASSERT_EQ(builder.AddToTable(dir / "root/one.txt"), 1);
        ASSERT_EQ(builder.AddToTable(dir / "root/sub"), 0);  // a folder is not a file
        ASSERT_EQ(builder.AddFolderTree(dir / "root/sub"), 1);
        // A path ending in ".." is refused and adds nothing, so the count stays at 2.
        EXPECT_EQ(builder.AddFolderTree(dir / "root/sub/.."), 0);
        ASSERT_EQ(builder.GetFileCount(), 2);
        EXPECT_EQ(builder.GetEntry(0).GetRelativeFolder(), "");
        EXPECT_EQ(builder.GetEntry(1).GetRelativeFolder(), "sub\\");
        EXPECT_EQ(builder.GetEntry(1).GetFileName(), "two.txt");
    }
    CSelfExtractor builder;
    builder.SetBaseFolder(dir / "root");
    builder.AddFolderTree(dir / "root");
    std::vector<int> codes;
    // The callback is a lambda without captures, so it can reach the vector only through a static
    // pointer. It records a code only when the user value 7 given to MakeArchive comes back.
    static std::vector<int>* seen;
    seen = &codes;
    SfxCallback callback = [](int code, void*, std::uint32_t user) {
        if (user == 7) seen->push_back(code);
    };
    ASSERT_EQ(builder.MakeArchive(dir / "extractor", dir / "out.bin", callback, 7), CSelfExtractor::kCreated);
    // one.txt gives 1000, 1002, 1001 and the empty two.txt gives 1000, 1001.
    EXPECT_EQ(codes, (std::vector<int>{1000, 1002, 1001, 1000, 1001}));  // no step for the empty file
    std::string out = ReadFile(dir / "out.bin");
    // Without this check a short file would make the subtractions below wrap around.
    ASSERT_GT(out.size(), 4u + 18u);
    EXPECT_EQ(out.substr(0, 4), "EXE!");
    // The trailer takes 18 bytes: 4 for the file count, 4 for the version text and 10 for the
    // mark.
    EXPECT_EQ(out.substr(out.size() - 18), U32(2) + "1.20" + "*DEVE_RID*");
    const SfxTableEntry& second = builder.GetEntry(1);
    // In the table the lengths follow their texts, 7 after "two.txt" and 4 after "sub\", so it can
    // be walked backwards from the trailer.
    std::string record = U32(second.m_dataOffset) + U32(0) + U32(second.m_compressedSize) + "two.txt" + U32(7) +
                         "sub\\" + U32(4);
    EXPECT_EQ(out.substr(out.size() - 18 - record.size(), record.size()), record);
    // Packed data starts right behind the 4 bytes of the extractor.
    EXPECT_EQ(builder.GetEntry(0).m_dataOffset, 4u);

    CSelfExtractor empty;
    EXPECT_EQ(empty.MakeArchive(dir / "extractor", dir / "x.bin", nullptr, 0), CSelfExtractor::kNoFiles);
}

TEST(SelfExtractor, BuiltProgramUnpacksItsTree) {
    TempDir dir;
    WriteFile(dir / "tree/a.txt", "top level");
    WriteFile(dir / "tree/sub/b.bin", std::string(100000, 'z') + "end");
    WriteFile(dir / "tree/sub/deeper/c.txt", "");
    fs::create_directories(dir / "other");
    // "other/.." drops "other": the tree itself is packed.
    ASSERT_EQ(BuildSelfExtractorExe(dir / "other/../tree", kExtractor, dir / "setup"), 1);
    // A part file under the name the extractor itself would use must neither stop the run nor
    // remain afterwards.
    WriteFile(dir / "unpacked/sub/b.bin.ktsfx-part", "left by an interrupted run");
    std::string command = "'" + dir / "setup" + "' '" + dir / "unpacked" + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "unpacked/sub/b.bin.ktsfx-part"));
    EXPECT_EQ(ReadFile(dir / "unpacked/a.txt"), "top level");
    EXPECT_EQ(ReadFile(dir / "unpacked/sub/b.bin"), std::string(100000, 'z') + "end");
    EXPECT_TRUE(fs::exists(dir / "unpacked/sub/deeper/c.txt"));
}

// Runs a built program in its own folder; true when it reports success.
bool RunExtractor(const TempDir& dir, const std::string& program) {
    // Changing into the folder first lets both the program and its target "out" be given as
    // relative names.
    std::string command = "cd '" + dir.Str() + "' && ./" + program + " out >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST(SelfExtractor, ExtractorRefusesNamesThatLeaveTheTarget) {
    TempDir dir;
    WriteFile(dir / "src/sub/evil.txt", "evil");
    WriteFile(dir / "src/good.txt", "good");
    struct Case { std::string base, file; } cases[] = {
        {dir / "src/sub", dir / "src/sub/../good.txt"},  // relative folder "..\"
        {dir / "elsewhere", dir / "src/good.txt"},       // an absolute folder
    };
    for (const Case& c : cases) {
        CSelfExtractor builder;
        builder.SetBaseFolder(c.base);
        // In the first case this file lies in the base folder itself and is acceptable, so the
        // refusal has to come from the second entry.
        ASSERT_EQ(builder.AddToTable(dir / "src/sub/evil.txt"), 1);
        ASSERT_EQ(builder.AddToTable(c.file), 1);
        ASSERT_EQ(builder.MakeArchive(kExtractor, dir / "setup", nullptr, 0), CSelfExtractor::kCreated);
        // Clears the previous round. The extractor must create the folder again even when it
        // refuses, since is_empty throws on a missing path.
        fs::remove_all(dir / "out");
        EXPECT_FALSE(RunExtractor(dir, "setup"));
        EXPECT_TRUE(fs::is_empty(dir / "out"));  // the table is checked before anything is written
    }
    // A link on the way out of the target folder is not followed.
    fs::remove_all(dir / "out");
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "outside");
    fs::create_directory_symlink(dir / "outside", dir / "out/sub");
    CSelfExtractor builder;
    builder.SetBaseFolder(dir / "src");
    // Packs good.txt and sub/evil.txt; only the second would pass through the link.
    builder.AddFolderTree(dir / "src");
    ASSERT_EQ(builder.MakeArchive(kExtractor, dir / "setup", nullptr, 0), CSelfExtractor::kCreated);
    EXPECT_FALSE(RunExtractor(dir, "setup"));
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    EXPECT_FALSE(fs::exists(dir / "out/good.txt"));  // written before the link was met, once

    // A folder where a later file goes, or a file where a later folder goes.
    for (const char* clash : {"out/sub/evil.txt", "out/sub"}) {
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        if (std::string(clash) == "out/sub") WriteFile(dir / clash, "a file in the folder's place");
        else fs::create_directories(dir / clash);
        EXPECT_FALSE(RunExtractor(dir, "setup")) << clash;
        EXPECT_FALSE(fs::exists(dir / "out/good.txt")) << clash;
    }
}

TEST(SelfExtractor, BuildFailuresAreReported) {
    TempDir dir;
    lumotest::BoxRecorder boxes;
    fs::create_directories(dir / "empty");
    EXPECT_EQ(BuildSelfExtractorExe(dir / "empty", kExtractor, dir / "setup"), 0);
    // Checked with ASSERT because the next line indexes the list.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "You must add some files to the extractor");
    EXPECT_FALSE(fs::exists(dir / "setup"));

    WriteFile(dir / "tree/a.txt", "a");
    EXPECT_EQ(BuildSelfExtractorExe(dir / "tree", dir / "no-extractor", dir / "setup"), 0);
    EXPECT_FALSE(fs::exists(dir / "setup"));

    // A listed file that is gone when the archive is written: failure, and no partial program.
    CSelfExtractor builder;
    builder.SetBaseFolder(dir / "tree");
    // The table takes only the file's name and place; its contents are opened in MakeArchive,
    // which is why removing it now makes the build fail there.
    ASSERT_EQ(builder.AddToTable(dir / "tree/a.txt"), 1);
    fs::remove(dir / "tree/a.txt");
    EXPECT_EQ(builder.MakeArchive(kExtractor, dir / "setup", nullptr, 0), CSelfExtractor::kOpenFailed);
    EXPECT_FALSE(fs::exists(dir / "setup"));
    // A program built before survives a failed build over it.
    WriteFile(dir / "setup", "earlier program");
    EXPECT_EQ(builder.MakeArchive(kExtractor, dir / "setup", nullptr, 0), CSelfExtractor::kOpenFailed);
    EXPECT_EQ(ReadFile(dir / "setup"), "earlier program");
    // The file is put back so that the missing extractor is the only cause of the next failure.
    WriteFile(dir / "tree/a.txt", "a");
    EXPECT_EQ(BuildSelfExtractorExe(dir / "tree", dir / "no-extractor", dir / "setup"), 0);
    EXPECT_EQ(ReadFile(dir / "setup"), "earlier program");
    // Nor may a failed build leave its unfinished output beside the earlier program.
    EXPECT_FALSE(fs::exists(dir / "setup.part"));
}

TEST(SelfExtractor, TheFileAfterAFullTableIsNotDroppedSilently) {
    TempDir dir;
    // The loop includes kMaxFiles, so it makes one file more than the table holds.
    for (int i = 0; i <= CSelfExtractor::kMaxFiles; ++i) WriteFile(dir / ("tree/f" + std::to_string(i)), "");
    CSelfExtractor builder;
    builder.SetBaseFolder(dir / "tree");
    builder.AddFolderTree(dir / "tree");
    EXPECT_EQ(builder.GetFileCount(), CSelfExtractor::kMaxFiles);
    EXPECT_EQ(builder.GetDroppedCount(), 1);
    // The builder only counts the dropped file; the full build turns that count into a failure, so
    // no program lacking a file is produced.
    EXPECT_EQ(BuildSelfExtractorExe(dir / "tree", kExtractor, dir / "setup"), 0);
    EXPECT_FALSE(fs::exists(dir / "setup"));
}

}  // namespace
