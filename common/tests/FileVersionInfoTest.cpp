/*
 * Checks CFileVersionInfo against the running test program and a shared library of the project,
 * against files that carry no version resource, and against resource texts written in the test.
 * The first two groups load through LoadFromModule and LoadFromFile, the last through
 * LoadFromResource, so parsing is tried without a file. A table at the end covers
 * kt::ChooseTranslation, which picks the language entry for a user.
 */
#include "common/FileVersionInfo.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

// "1.0.0" -> "1.0.0.0"
std::string FourPartVersion() {
    std::string v = KT_PROJECT_VERSION;
    int dots = 0;
    for (char c : v) dots += c == '.';
    // The dots already there decide what is added: "1.2" has one dot and gains ".0" twice.
    for (; dots < 3; ++dots) v += ".0";
    return v;
}

void ExpectProjectVersion(const CFileVersionInfo& info, const char* originalName) {
    EXPECT_EQ(info.GetFileVersionText(), FourPartVersion());
    EXPECT_EQ(info.GetProductVersionText(), FourPartVersion());
    EXPECT_EQ(info.GetOriginalFileName(), originalName);
    EXPECT_EQ(info.GetProductName(), "KTMAC");
    EXPECT_NE(info.GetLegalCopyright().find("Copyright (C) "), std::string::npos);
    EXPECT_FALSE(info.GetCompanyName().empty());
    EXPECT_EQ(info.GetFixedInfo()[0], 0xFEEF04BDu);
    // Part 3 is the first number of the version and part 0 the last, so the text runs from 3 down
    // to 0.
    std::string parts = std::to_string(info.GetFileVersion(3)) + "." + std::to_string(info.GetFileVersion(2)) + "." +
                        std::to_string(info.GetFileVersion(1)) + "." + std::to_string(info.GetFileVersion(0));
    EXPECT_EQ(parts, FourPartVersion());
}

TEST(FileVersionInfoTest, ProgramAndSharedLibraryCarryTheProjectVersion) {
    CFileVersionInfo program;
    ASSERT_TRUE(program.LoadFromModule(nullptr));
    ExpectProjectVersion(program, "common_tests");
    EXPECT_EQ(program.GetFixedInfo()[9], 1u);  // a program

    CFileVersionInfo library;
    ASSERT_TRUE(library.LoadFromFile(KT_LUMODLL_FILE));
    ExpectProjectVersion(library, ("libLumoDll.so." KT_PROJECT_VERSION));
    EXPECT_EQ(library.GetFixedInfo()[9], 2u);  // a shared library
    EXPECT_EQ(library.GetInternalName(), "LumoDll");

    // LoadFromModule takes the handle of a loaded library, so the handle stays open until the load
    // is done.
    void* module = dlopen(KT_LUMODLL_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(module) << dlerror();
    CFileVersionInfo loaded;
    EXPECT_TRUE(loaded.LoadFromModule(module));
    EXPECT_EQ(loaded.GetInternalName(), "LumoDll");
    dlclose(module);
}

TEST(FileVersionInfoTest, FilesWithoutResourceGiveFalseAndEmptyStrings) {
    TestFolder folder;
    folder.Write("plain.txt", "KTVERSIONINFO\n");
    // 64 bytes is the size of an ELF64 header; bytes 4 and 5 mark it as 64-bit and little-endian.
    std::string elf(64, '\0');
    elf.replace(0, 4, "\x7f" "ELF");
    elf[4] = 2, elf[5] = 1;
    elf[0x3C] = char(0xFF);  // section name table index far beyond the headers
    folder.Write("broken.elf", elf);
    CFileVersionInfo info;
    // Filled with real values first, so the empty results below show that a failed load clears
    // them.
    ASSERT_TRUE(info.LoadFromModule(nullptr));
    for (const char* name : {"plain.txt", "broken.elf", "missing"}) {
        EXPECT_FALSE(info.LoadFromFile(folder.File(name))) << name;
        EXPECT_EQ(info.GetFileVersionText(), "");
        EXPECT_EQ(info.GetFileVersion(3), 0);
    }
    EXPECT_FALSE(info.LoadFromFile("/bin/sh"));  // an ELF file without the section
}

TEST(FileVersionInfoTest, VersionPartsAndTranslationChoice) {
    const std::string resource =
        "KTVERSIONINFO\n"
        "\\=FEEF04BD 00010000 00020001 00000005 00020001 00000005 3F 0 0 1 0 0 0\n"
        "\\VarFileInfo\\Translation=04E40409\n"
        "\\StringFileInfo\\040904E4\\FileVersion=2.1.0.5\n"
        "\\StringFileInfo\\040904E4\\LegalCopyright=(C) someone = somewhere\n";
    CFileVersionInfo info;
    ASSERT_TRUE(info.LoadFromResource(resource, 0x0804));  // English only, for a Chinese user
    EXPECT_EQ(info.GetFileVersion(0), 5);
    EXPECT_EQ(info.GetFileVersion(1), 0);
    EXPECT_EQ(info.GetFileVersion(2), 1);
    EXPECT_EQ(info.GetFileVersion(3), 2);
    // Parts run from 0 to 3; index 4 gives 0.
    EXPECT_EQ(info.GetFileVersion(4), 0);
    EXPECT_EQ(info.GetProductVersion(3), 2);
    EXPECT_EQ(info.GetFileVersionText(), "2.1.0.5");
    EXPECT_EQ(info.GetLegalCopyright(), "(C) someone = somewhere");
    EXPECT_EQ(info.GetCompanyName(), "");

    // A fixed block of the wrong length is not taken.
    ASSERT_TRUE(info.LoadFromResource("KTVERSIONINFO\n\\=FEEF04BD 1 2\n", 0x0409));
    EXPECT_EQ(info.GetFixedInfo()[0], 0u);

    // An entry's low half is the language, and the low ten bits of that are the primary language:
    // 0804 and 0404 both give 4. The rows go down the order of preference, and an empty list also
    // gives 0.
    const struct {
        std::vector<uint32_t> list;
        unsigned user;
        size_t chosen;
    } cases[] = {
        {{0x04E40409, 0x03A80804}, 0x0804, 1},  // exact
        {{0x04E40409, 0x03B60404}, 0x0804, 1},  // same primary language
        {{0x04E40409, 0x04B00000}, 0x0412, 1},  // neutral
        {{0x04E40407, 0x04E40409}, 0x0412, 1},  // English
        {{0x04E40407, 0x04E40809}, 0x0412, 1},  // an English variant
        {{0x04E40407, 0x04E4040C}, 0x0412, 0},  // the first entry
        {{}, 0x0804, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(kt::ChooseTranslation(c.list.data(), c.list.size(), c.user), c.chosen);
}

}  // namespace
