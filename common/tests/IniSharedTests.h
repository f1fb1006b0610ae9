/*
 * Holds one typed gtest suite for the text form of an INI class, plus the helpers it needs: a
 * temporary folder, raw file access, a dump of the content and a locale switch. Most tests write
 * exact bytes or set values, run the class on them, and compare either the dump or the bytes on
 * disk. The class under test comes from the traits type, and differences between the variants pass
 * only through its members. An object keeps its content, path and error text between calls, so
 * tests take a new object wherever old content would blur the result.
 */
#pragma once
// Tests that both INI classes, the program's (::CIniFile) and the shared library's
// (lumo::CIniFile), must pass alike: the text form, lookups, changes, error texts and the typed
// operations they both have. Each test program instantiates the suite with a traits struct:
//   using Ini = the class;
//   static constexpr int kMissingInt;          GetValueI of a missing or empty value
//   static constexpr bool kWriteReports;      WriteFile reports a failure
//   static bool Write(Ini&);                   WriteFile's result, true when it has none
// Header only, so that the library's tests link nothing but the library.
#include "common/GLMaterial.h"

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>

namespace kt_test {

// The error texts in CP936.
#define KT_CN_CANNOT_LOCATE "\xb2\xbb\xc4\xdc\xb6\xa8\xce\xbb\xd6\xb8\xb6\xa8\xb5\xc4"
// The texts are compared byte for byte, so they are spelled as escapes and do not depend on the
// encoding of this source. The shared beginning is a macro because only literals join at compile
// time.
inline const std::string kCnKey = KT_CN_CANNOT_LOCATE "\xc3\xdc\xd4\xbf";  // ...密钥
inline const std::string kCnKeyTyped = KT_CN_CANNOT_LOCATE "key";
// Differs from kCnValueName by the full stop alone: a failed GetValue gives this text, a failed
// GetName the one without the stop.
inline const std::string kCnValue = KT_CN_CANNOT_LOCATE "\xd6\xb5.";
inline const std::string kCnValueName = KT_CN_CANNOT_LOCATE "\xd6\xb5";
#undef KT_CN_CANNOT_LOCATE
inline const std::string kEnKey = "Unable to locate specified key.";
inline const std::string kEnValue = "Unable to locate specified value.";
inline const std::string kCannotOpen = "Unable to open ini file.";

// Owns a new folder under the system's temporary directory and removes it with all its content
// when it goes out of scope.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kt-ini-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer, and
        // the path is taken from the pattern only after the call.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        // With an error code remove_all reports failures instead of throwing them; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the folder while the original still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes can be read as soon
    // as the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    // Binary mode keeps CR LF as it is on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 32-bit little-endian count, as the binary and record forms keep them.
inline std::string U32(uint32_t v) {
    // Shifting makes the result independent of the machine's byte order: 0x0102 gives 02 01 00 00.
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// The whole content in stored order: [section]<name>=<value>...
template <class Ini>
std::string Dump(Ini& ini) {
    std::string out;
    // In this interface GetNumKeys counts sections, while GetKeyName gives the name of an entry: k
    // runs over the sections and i over the entries of one.
    for (int k = 0; k < ini.GetNumKeys(); ++k) {
        std::string section = ini.GetSectionName(k);
        out += "[" + section + "]";
        for (int i = 0; i < ini.GetNumValues(section); ++i) {
            std::string name = ini.GetKeyName(k, i);
            // The value is fetched by name and not by index, so a dump also exercises the name
            // lookup. A section without entries shows as its bracketed name alone.
            out += "<" + name + ">=<" + ini.GetValue(section, name) + ">";
        }
    }
    return out;
}

// Sets LC_ALL to a comma-decimal locale for one scope.
class CommaLocale {
public:
    // With nullptr setlocale only asks for the current locale. The answer is copied into a string
    // before the second call, which may overwrite the library's buffer.
    CommaLocale() : m_saved(std::setlocale(LC_ALL, nullptr)) { m_ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }
    ~CommaLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
    bool Ok() const { return m_ok; }

private:
    std::string m_saved;
    bool m_ok = false;
};

// The base class of each test depends on the template parameter, so tests reach dir and Load
// through this->.
template <class Traits>
class IniShared : public ::testing::Test {
protected:
    using Ini = typename Traits::Ini;

    // A fresh object read from the given text.
    void Load(Ini& ini, const std::string& text, const std::string& name = "in.ini") {
        WriteBytes(dir.File(name), text);
        ini.SetPath(dir.File(name));
        // Reading merges, so an object that already has content keeps it. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_TRUE(ini.ReadFile());
    }

    TempDir dir;
};
TYPED_TEST_SUITE_P(IniShared);

TYPED_TEST_P(IniShared, ParsesTheTextForm) {
    struct Case {
        const char* what;
        std::string text;
        std::string content;
    };
    // Entries before any section line belong to the section with the empty name, which is why a
    // later [] adds to it. A line without = gets an empty name and a value that starts at its
    // second character: "abc" gives "bc". In the \x81 case the byte and the = behind it pass as
    // one character, so the split comes at the second =.
    const Case cases[] = {
        {"entries before any section line", "a=1\n[S]\nb=2\n", "[]<a>=<1>[S]<b>=<2>"},
        {"[] names the empty section", "x=1\n[S]\ny=2\n[]\nz=3\n", "[]<x>=<1><z>=<3>[S]<y>=<2>"},
        {"section lines trimmed, brackets stripped, inner blanks kept",
         "  \t[S] \r\na=1\r\n[[T]]\nb=2\n[ U ]\nc=3\n", "[S]<a>=<1>[T]<b>=<2>[ U ]<c>=<3>"},
        {"[ without ] is an entry without =", "[S\n", "[]<>=<S>"},
        {"a line without = loses its first character", "abc\n", "[]<>=<bc>"},
        {"blanks around = stay", "a = b\n", "[]<a >=< b>"},
        {"split at the first =", "a==b=c\n", "[]<a>=<=b=c>"},
        {"a leading = gives the empty name", "=v\n", "[]<>=<v>"},
        {"comments skipped, ; inside a value kept", ";x=1\n  ;y=2\na=1;2\n", "[]<a>=<1;2>"},
        {"repeated sections merge, a repeated name keeps its place and the last value",
         "[S]\na=1\nb=2\n[T]\nc=3\n[S]\na=9\nd=4\n", "[S]<a>=<9><b>=<2><d>=<4>[T]<c>=<3>"},
        {"names differ by case", "[s]\na=1\n[S]\nA=2\na=3\n", "[s]<a>=<1>[S]<A>=<2><a>=<3>"},
        {"a section line alone creates nothing", "[E1]\n[S]\na=1\n[E2]\n", "[S]<a>=<1>"},
        {"white space, empty lines, CR LF, last line without line feed",
         "\r\n\t\v\f \r\n[S]\r\n a=1 \t\r\nb=2", "[S]<a>=<1><b>=<2>"},
        {"Chinese names and values", "[\xd6\xd0]\n\xd6\xd0\xce\xc4=\xc8\xb7\xb6\xa8\n",
         "[\xd6\xd0]<\xd6\xd0\xce\xc4>=<\xc8\xb7\xb6\xa8>"},
        {"the = search steps over double-byte characters", "\x81=x=y\n", "[]<\x81=x>=<y>"},
        {"an empty file", "", ""},
    };
    for (const Case& c : cases) {
        // A new object for each case, since reading would merge the cases into one another.
        typename TypeParam::Ini ini;
        this->Load(ini, c.text);
        EXPECT_EQ(Dump(ini), c.content) << c.what;
    }
}

TYPED_TEST_P(IniShared, ReadingMergesAndResetEmpties) {
    typename TypeParam::Ini ini;
    this->Load(ini, "[A]\nx=1\ny=2\n[B]\nz=3\n", "one.ini");
    ini.SetLang(1);
    // This failed lookup plants an error text, so that the check after Reset can see that the text
    // survives.
    ini.GetValue("none", "x");
    this->Load(ini, "[B]\nw=4\n[A]\ny=5\n[C]\nv=6\n", "two.ini");
    EXPECT_EQ(Dump(ini), "[A]<x>=<1><y>=<5>[B]<z>=<3><w>=<4>[C]<v>=<6>");

    // Reset drops the sections but keeps the path and the error text. The next ReadFile therefore
    // reads two.ini again, and the order is now that of this file alone.
    ini.Reset();
    EXPECT_EQ(ini.GetNumKeys(), 0);
    EXPECT_EQ(ini.GetPath(), this->dir.File("two.ini"));
    EXPECT_EQ(ini.GetErrorText(), kEnKey);
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(Dump(ini), "[B]<w>=<4>[A]<y>=<5>[C]<v>=<6>");
}

// A line over 1023 bytes keeps its first 1023 bytes, never half a double-byte character; the next
// line is read as usual.
TYPED_TEST_P(IniShared, CutsLinesAfter1023Bytes) {
    struct Case {
        const char* what;
        std::string line;
        std::string value;
    };
    const std::string a1021(1021, 'a');
    // "k=" and 1021 letters make exactly 1023 bytes. In the third case "k=" and 1020 letters make
    // 1022, so the two-byte character would take bytes 1023 and 1024; keeping one of them would
    // leave half a character, so both go. In the last case 2 + 1018 + 3 blanks reach 1023, "yy" is
    // cut off, and the blanks now at the end are trimmed.
    const Case cases[] = {
        {"1023 bytes and CR LF stay whole", "k=" + a1021 + "\r", a1021},
        {"a longer line is cut", "k=" + a1021 + "bcdef" + std::string(3000, 'x'), a1021},
        {"a double-byte character across the limit goes", "k=" + a1021.substr(1) + "\xd6\xd0" + "zz",
         a1021.substr(1)},
        {"blanks at the cut are trimmed", "k=" + a1021.substr(3) + "   yy", a1021.substr(3)},
    };
    for (const Case& c : cases) {
        typename TypeParam::Ini ini;
        this->Load(ini, "[S]\n" + c.line + "\nnext=1\n");
        EXPECT_EQ(ini.GetValue("S", "k"), c.value) << c.what;
        EXPECT_EQ(ini.GetValue("S", "next"), "1") << c.what;
        // If the rest of a cut line were read as a line of its own, it would show up here as a
        // third entry.
        EXPECT_EQ(ini.GetNumValues("S"), 2) << c.what;
    }
}

// A failed read changes nothing; only a file that exists sets the error text.
TYPED_TEST_P(IniShared, RefusesMissingUnreadableAndNonTextFiles) {
    struct Case {
        const char* what;
        const char* file;
        void (*make)(const std::string& path);
        const char* error;  // nullptr: untouched
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The zero-byte text
    // is given its length of 13, as the string would otherwise end after the 8 bytes before the
    // zero.
    const Case cases[] = {
        {"missing file", "missing.ini", [](const std::string&) {}, nullptr},
        {"missing folder", "missing/x.ini", [](const std::string&) {}, nullptr},
        {"a folder at the path", "folder.ini", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }, "Unable to open ini file."},
        {"a zero byte: not text", "zero.ini",
         [](const std::string& p) { WriteBytes(p, std::string("[S]\na=1\n\0b=2\n", 13)); }, "Unable to open ini file."},
    };
    for (const Case& c : cases) {
        for (int lang : {0, 1}) {
            typename TypeParam::Ini ini;
            this->Load(ini, "[S]\nold=1\n", "old.ini");
            // The text to be kept is always planted in English, so an untouched text is kEnValue
            // in both rounds. The text for a file that cannot be opened is the same in both
            // languages.
            ini.SetLang(1);
            ini.GetValue("S", "none");  // something to keep
            ini.SetLang(lang);
            std::string path = this->dir.File(c.file);
            c.make(path);
            ini.SetPath(path);
            EXPECT_FALSE(ini.ReadFile()) << c.what;
            EXPECT_EQ(ini.GetErrorText(), c.error ? std::string(c.error) : kEnValue) << c.what;
            EXPECT_EQ(Dump(ini), "[S]<old>=<1>") << c.what;
        }
    }
}

TYPED_TEST_P(IniShared, ResolvesBackslashPathsWithoutRegardToCase) {
    std::filesystem::create_directories(this->dir.File("Lang"));
    WriteBytes(this->dir.File("Lang/Main.ini"), "[S]\na=1\n");
    // Only the end of the path has backslashes and the wrong case; the folder from TempDir is
    // spelled as it is on disk.
    typename TypeParam::Ini ini(this->dir.Path() + "\\lang\\MAIN.INI");
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.GetValue("S", "a"), "1");

    // A new file goes into the folder that matches.
    ini.SetPath(this->dir.Path() + "\\LANG\\New.ini");
    EXPECT_TRUE(TypeParam::Write(ini));
    EXPECT_EQ(ReadBytes(this->dir.File("Lang/New.ini")), "[S]\r\na=1\r\n\r\n");
    // No second folder may appear beside Lang under the spelling that was asked for.
    EXPECT_FALSE(std::filesystem::exists(this->dir.File("LANG")));
}

TYPED_TEST_P(IniShared, WritesCrLfWithAnEmptyLineAfterEachSection) {
    typename TypeParam::Ini ini;
    this->Load(ini, "; kept on writing\n[A]\nx=1\ny = 2\n[B]\n=e\n");
    // Leaves a section without entries, which the text form does not write at all, whereas the
    // section with the empty name is written as [].
    ini.SetValue("Empty", "gone", "1");
    ini.DeleteValue("Empty", "gone");
    ini.SetValue("", "top", "t");
    const std::string written =
        "; kept on writing\r\n[A]\r\nx=1\r\ny = 2\r\n\r\n[B]\r\n=e\r\n\r\n[]\r\ntop=t\r\n\r\n";

    // Replaces a longer file completely.
    std::string path = this->dir.File("out.ini");
    // Longer than the new content, so any remainder of the old file would show.
    WriteBytes(path, std::string(500, 'z'));
    ini.SetPath(path);
    EXPECT_TRUE(TypeParam::Write(ini));
    EXPECT_EQ(ReadBytes(path), written);

    typename TypeParam::Ini back(path);
    ASSERT_TRUE(back.ReadFile());
    // The blanks around = belong to the name and the value, so "y = 2" comes back as "y " and "
    // 2".
    EXPECT_EQ(Dump(back), "[A]<x>=<1><y >=< 2>[B]<>=<e>[]<top>=<t>");

    // An object without sections writes a file of no bytes, and this counts as success.
    typename TypeParam::Ini empty(this->dir.File("empty.ini"));
    EXPECT_TRUE(TypeParam::Write(empty));
    EXPECT_EQ(ReadBytes(this->dir.File("empty.ini")), "");
}

// A value that holds line breaks (a wire number pasted into its one-line field) stays one entry
// of its section: the file read back has the same sections and keys, each line feed a blank.
TYPED_TEST_P(IniShared, ALineBreakInAValueWritesNoEntryOrSectionOfItsOwn) {
    typename TypeParam::Ini ini;
    ini.SetValue("GENERAL", "DEVICENUM", "1");
    // Written as it stands, this value would come back as a second [GENERAL] section, and its
    // DEVICENUM=0 would replace the 1 set above. Each line feed becomes a blank, while the CR
    // stays inside the value.
    ini.SetValue("ELEM_1", "TIP", "K1\n[GENERAL]\r\nDEVICENUM=0");
    ini.SetValue("ELEM_1", "SHOWTIP", "1");
    // The section name gets the same treatment. The value becomes a single blank, which the
    // trimming on reading removes, so it comes back empty.
    ini.SetValue("LINE\n1", "LINENO", "\n");
    ini.SetPath(this->dir.File("breaks.ini"));
    ASSERT_TRUE(TypeParam::Write(ini));

    typename TypeParam::Ini back(this->dir.File("breaks.ini"));
    ASSERT_TRUE(back.ReadFile());
    EXPECT_EQ(Dump(back), "[GENERAL]<DEVICENUM>=<1>[ELEM_1]<TIP>=<K1 [GENERAL]\r DEVICENUM=0><SHOWTIP>=<1>[LINE 1]<LINENO>=<>");
}

// Someone's notes in a file the program rewrites stay where they were: before the section line,
// before an entry (or the entry that takes a deleted one's place) or at the end; reading the file
// again does not double them.
TYPED_TEST_P(IniShared, WritingKeepsTheCommentLinesInTheirPlaces) {
    struct Case {
        const char* what;
        std::string text;
        // Runs between reading and writing, so a case can alter the object while it holds the
        // comments.
        std::function<void(typename TypeParam::Ini&)> change;
        std::string written;
    };
    const auto none = [](typename TypeParam::Ini&) {};
    // Comments are kept as they were, but the layout around them is made regular: the blank before
    // [A] goes, and one empty line follows each section whatever the file had. When x is deleted,
    // its comment moves in front of the one y already has. A section line without entries is not
    // written, yet the comments around it pass to the next section.
    const Case cases[] = {
        {"before sections and entries, and at the end",
         ";top\n [A]\n;a1\n; a2\nx=1\n\n;before B\n[B]\ny=2\n;end\n", none,
         ";top\n[A]\n;a1\n; a2\nx=1\n\n;before B\n[B]\ny=2\n\n;end\n"},
        {"a deleted entry's comment goes to the next, a new entry gets none",
         "[A]\n;x\nx=1\n;y\ny=2\n",
         [](typename TypeParam::Ini& ini) {
             ini.DeleteValue("A", "x");
             ini.SetValue("A", "z", "3");
         },
         "[A]\n;x\n;y\ny=2\nz=3\n\n"},
        {"read twice", "[A]\n;x\nx=1\n", [](typename TypeParam::Ini& ini) { ini.ReadFile(); },
         "[A]\n;x\nx=1\n\n"},
        {"a section line without entries hands its comments on", ";e\n[Empty]\n;a\n[A]\nx=1\n", none,
         ";e\n;a\n[A]\nx=1\n\n"},
    };
    for (const Case& c : cases) {
        typename TypeParam::Ini ini;
        this->Load(ini, c.text);
        c.change(ini);
        ASSERT_TRUE(TypeParam::Write(ini)) << c.what;
        std::string expected;
        // The table is written with plain line feeds for easy reading; the file must have CR LF.
        for (char ch : c.written) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        // Load has set the path to the file it read, so the write went over that file.
        EXPECT_EQ(ReadBytes(ini.GetPath()), expected) << c.what;
    }
}

TYPED_TEST_P(IniShared, WritesThroughASymbolicLink) {
    typename TypeParam::Ini ini;
    ini.SetValue("S", "a", "1");
    std::filesystem::create_directories(this->dir.File("real"));
    WriteBytes(this->dir.File("real/x.ini"), "old");
    // The system resolves a relative target from the link's own folder, so the link works wherever
    // the temporary folder lies.
    std::filesystem::create_symlink("real/x.ini", this->dir.File("link.ini"));
    ini.SetPath(this->dir.File("link.ini"));
    EXPECT_TRUE(TypeParam::Write(ini));
    // Moving a new file onto the link's name would turn the link into a plain file and leave the
    // real one old, so the writer has to replace the link's target.
    EXPECT_TRUE(std::filesystem::is_symlink(this->dir.File("link.ini")));
    EXPECT_EQ(ReadBytes(this->dir.File("real/x.ini")), "[S]\r\na=1\r\n\r\n");
}

TYPED_TEST_P(IniShared, AFailedWriteKeepsWhatIsOnDisk) {
    typename TypeParam::Ini ini;
    ini.SetValue("S", "a", "1");
    std::string folder = this->dir.File("folder.ini");
    // The inner folder makes the outer one non-empty, so its survival shows that the failed write
    // has not cleared the path.
    std::filesystem::create_directories(folder + "/inside");
    ini.SetPath(folder);
    bool written = TypeParam::Write(ini);
    // A variant whose WriteFile has no result skips this check; the state on disk is checked for
    // both.
    if (TypeParam::kWriteReports) {
        EXPECT_FALSE(written);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));

    ini.SetPath(this->dir.File("no/such/folder.ini"));
    written = TypeParam::Write(ini);
    if (TypeParam::kWriteReports) {
        EXPECT_FALSE(written);
    }
    // Missing parent folders are not created by a write.
    EXPECT_FALSE(std::filesystem::exists(this->dir.File("no")));

    // A read-only file keeps its content, whoever runs the test (the superuser too).
    const std::string locked = this->dir.File("locked.ini");
    WriteBytes(locked, "old");
    ::chmod(locked.c_str(), 0444);
    // Replacing a file by renaming needs rights on the folder and not on the file, so mode 0444
    // alone would not stop it; the refusal has to come from the writer.
    ini.SetPath(locked);
    written = TypeParam::Write(ini);
    if (TypeParam::kWriteReports) {
        EXPECT_FALSE(written);
    }
    EXPECT_EQ(ReadBytes(locked), "old");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(this->dir.Path()), {}), 2);
}

// A write replaces the file whole (a new file under the name, never the old one rewritten), keeps
// its mode, and clears what killed writers of the same file left behind.
TYPED_TEST_P(IniShared, ReplacesTheFileWholeAndClearsStaleTemporaryFiles) {
    namespace fs = std::filesystem;
    typename TypeParam::Ini ini;
    ini.SetValue("S", "a", "1");
    // The long name has 254 bytes. File systems commonly allow 255, so a temporary name made by
    // simply adding a suffix to it would not fit.
    const std::string names[] = {"x.ini", std::string(250, 'n') + ".ini"};  // the longest names too
    for (const std::string& name : names) {
        const std::string path = this->dir.File(name.c_str());
        WriteBytes(path, "old");
        ::chmod(path.c_str(), 0640);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        ini.SetPath(path);
        EXPECT_TRUE(TypeParam::Write(ini)) << name.size();
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // The new file has to exist beside the old one before it takes the name, so the two cannot
        // share an inode number. The same number would mean that the old file was rewritten.
        EXPECT_NE(after.st_ino, before.st_ino) << "written in place: " << name.size();
        // The mask drops the file type bits and leaves the permissions to compare.
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadBytes(path), "[S]\r\na=1\r\n\r\n");
        fs::remove(path);
    }

    // No process ever has the number pid_max.
    long gone = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> gone;
    // The number stays 0 if the system file cannot be read, and the names built from it below
    // would then prove nothing.
    ASSERT_GT(gone, 1);
    const std::string path = this->dir.File("y.ini");
    // A leftover with a process number is stale when no such process runs, as here. A name without
    // a number, as in old and recentOld, can be judged only by its age.
    const std::string dead = path + ".kt-tmp-" + std::to_string(gone) + "-a1b2c3";
    const std::string old = path + ".kt-tmp-Zq9x1P";
    const std::string alive = path + ".kt-tmp-" + std::to_string(::getpid()) + "-d4e5f6";
    const std::string recentOld = path + ".kt-tmp-Rr8y2Q";
    // Starts with another file's name, so a write of y.ini must leave it alone although its
    // process number is just as dead.
    const std::string other = this->dir.File("z.ini") + ".kt-tmp-" + std::to_string(gone) + "-a1b2c3";
    for (const std::string& f : {dead, old, alive, recentOld, other}) WriteBytes(f, std::string(1000, 't'));
    // Has to follow the writing, which sets the time to now. It makes old two hours old, while
    // recentOld keeps its new time.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
    ini.SetPath(path);
    EXPECT_TRUE(TypeParam::Write(ini));
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(alive));      // a writer still at work
    EXPECT_TRUE(fs::exists(recentOld));  // perhaps still at work
    EXPECT_TRUE(fs::exists(other));      // another file's
}

TYPED_TEST_P(IniShared, LooksUpByIndexNameAndValue) {
    typename TypeParam::Ini ini;
    // Two entries of A have the value 1, so lookups by value must settle on the first, x at index
    // 0. The section with the empty name is an ordinary one at index 1.
    this->Load(ini, "[A]\nx=1\ny=2\nz=1\n[]\n=empty\n[B]\nw=3\n");
    EXPECT_EQ(ini.GetNumKeys(), 3);
    EXPECT_EQ(ini.FindKey("B"), 2);
    EXPECT_EQ(ini.FindKey(""), 1);
    EXPECT_EQ(ini.FindKey("b"), -1);
    EXPECT_EQ(ini.FindValue(0, "z"), 2);
    EXPECT_EQ(ini.FindValue(0, "w"), -1);
    // FindKey gives -1 for an unknown section, so passing its result straight on must be harmless
    // and give -1 again.
    EXPECT_EQ(ini.FindValue(-1, "x"), -1);
    EXPECT_EQ(ini.FindValue(3, "x"), -1);
    EXPECT_EQ(ini.FindName(0, "1"), 0);
    EXPECT_EQ(ini.FindName(0, "9"), -1);
    EXPECT_EQ(ini.GetNumValues("A"), 3);
    // Tells a missing section apart from one without entries, which would give 0.
    EXPECT_EQ(ini.GetNumValues("none"), -1);
    EXPECT_EQ(ini.GetSectionName(0), "A");
    // An index out of range gives "", which is also the name of a real section in this file, so
    // callers have to check the index and not the name.
    EXPECT_EQ(ini.GetSectionName(ini.GetNumKeys()), "");
    EXPECT_EQ(ini.GetSectionName(-1), "");
    EXPECT_EQ(ini.GetKeyName(0, 1), "y");
    EXPECT_EQ(ini.GetKeyName(0, 3), "");
    EXPECT_EQ(ini.GetKeyName(5, 0), "");
    EXPECT_EQ(ini.GetValue("", ""), "empty");
    EXPECT_EQ(ini.GetName("A", "1"), "x");  // the first entry with that value
    EXPECT_EQ(ini.GetName("A", "2"), "y");
}

TYPED_TEST_P(IniShared, SetsAndDeletesKeepingTheOrder) {
    typename TypeParam::Ini ini;
    // The last argument says whether a missing section or entry may be created. With false the
    // call fails and leaves no empty section behind.
    EXPECT_FALSE(ini.SetValue("S", "a", "1", false));
    EXPECT_EQ(ini.GetNumKeys(), 0);
    EXPECT_TRUE(ini.SetValue("S", "a", "1", true));
    EXPECT_FALSE(ini.SetValue("S", "b", "2", false));
    EXPECT_TRUE(ini.SetValue("S", "a", "one", false));
    for (const char* name : {"b", "c", "d"}) ini.SetValue("S", name, name, true);
    ini.SetValue("T", "t", "t", true);
    ini.SetValue("U", "u", "u", true);

    EXPECT_FALSE(ini.DeleteValue("S", "none"));
    EXPECT_FALSE(ini.DeleteValue("none", "a"));
    EXPECT_TRUE(ini.DeleteValue("S", "b"));
    // Deleting closes the gap: c moves from index 2 to 1 and d from 3 to 2, so an index obtained
    // before a delete is no longer valid.
    EXPECT_EQ(ini.FindValue(0, "c"), 1);
    EXPECT_EQ(ini.FindValue(0, "d"), 2);
    EXPECT_EQ(ini.FindValue(0, "b"), -1);
    ini.SetValue("S", "b", "again", true);  // a deleted name comes back at the end
    EXPECT_FALSE(ini.DeleteKey("none"));
    EXPECT_TRUE(ini.DeleteKey("T"));
    EXPECT_EQ(ini.FindKey("U"), 1);
    EXPECT_EQ(ini.GetValue("U", "u"), "u");
    // A deleted section comes back at the end too, behind U, and without its former entries.
    ini.SetValue("T", "t2", "x", true);
    EXPECT_EQ(Dump(ini), "[S]<a>=<one><c>=<c><d>=<d><b>=<again>[U]<u>=<u>[T]<t2>=<x>");
}

// Many sections and entries, added and deleted in a mixed order: every lookup still finds what a
// scan from the start would, across the index's growth and after deletes.
TYPED_TEST_P(IniShared, ManyEntriesStayFoundAcrossGrowthAndDeletes) {
    typename TypeParam::Ini ini;
    auto section = [](int s) { return "S" + std::to_string(s); };
    for (int i = 0; i < 3000; ++i) {
        // 7 shares no factor with 40, nor 13 with 997, so a pair would repeat only after 40 * 997
        // = 39880 steps. The 3000 steps thus give 3000 different entries, 75 in each section, in
        // an order that jumps between the sections.
        const int s = (i * 7) % 40, e = (i * 13) % 997;
        ini.SetValue(section(s), "K" + std::to_string(e), std::to_string(i), true);
    }
    std::map<std::pair<int, int>, std::string> expected;  // the last value set wins
    for (int i = 0; i < 3000; ++i) expected[{(i * 7) % 40, (i * 13) % 997}] = std::to_string(i);
    // Removes the 14 sections 0, 3, up to 39. The loop below takes them out of the expected map
    // and also deletes the entries whose number divides by 5 from the other 26.
    for (int s = 0; s < 40; s += 3) ASSERT_TRUE(ini.DeleteKey(section(s)));
    for (auto it = expected.begin(); it != expected.end();) {
        const auto [s, e] = it->first;
        if (s % 3 == 0) {
            it = expected.erase(it);
        } else if (e % 5 == 0) {
            ASSERT_TRUE(ini.DeleteValue(section(s), "K" + std::to_string(e)));
            // erase gives the next element, so the loop moves on only in the branch that keeps the
            // entry.
            it = expected.erase(it);
        } else {
            ++it;
        }
    }
    for (int s = 0; s < 40; ++s) {
        EXPECT_EQ(ini.FindKey(section(s)) < 0, s % 3 == 0) << s;
        for (int e = 0; e < 997; ++e) {
            auto it = expected.find({s, e});
            const int k = ini.FindKey(section(s));
            // For a deleted section k is -1 and the result must be -1 as well. Names that were
            // never set are asked for too.
            const int at = ini.FindValue(k, "K" + std::to_string(e));
            if (it == expected.end()) {
                EXPECT_EQ(at, -1) << s << " " << e;
                continue;
            }
            ASSERT_GE(at, 0) << s << " " << e;
            // Checks that the index belongs to this very name; an index not moved down after a
            // delete would point at a neighbour.
            EXPECT_EQ(ini.GetKeyName(k, at), "K" + std::to_string(e));
            EXPECT_EQ(ini.GetValue(section(s), "K" + std::to_string(e)), it->second);
        }
    }
}

TYPED_TEST_P(IniShared, SetsTheErrorTextOfTheLanguage) {
    using Ini = typename TypeParam::Ini;
    struct Case {
        const char* what;
        // Each call turns its result into a string so that one function type fits them all. The
        // result is thrown away, as only the error text counts here.
        std::string (*call)(Ini&);
        std::string chinese, english;
    };
    // The Chinese text depends on the method: GetValueF and GetValue3V name a missing section in
    // their own wording, and GetValueNoMark answers in English whatever the language.
    const Case cases[] = {
        {"GetValue, section", [](Ini& i) { return i.GetValue("none", "a"); }, kCnKey, kEnKey},
        {"GetValue, entry", [](Ini& i) { return i.GetValue("S", "none"); }, kCnValue, kEnValue},
        {"GetName, section", [](Ini& i) { return i.GetName("none", "1"); }, kCnKey, kEnKey},
        {"GetName, value", [](Ini& i) { return i.GetName("S", "none"); }, kCnValueName, kEnValue},
        {"GetValueNoMark, section", [](Ini& i) { return i.GetValueNoMark("none", "a"); }, kEnKey, kEnKey},
        {"GetValueNoMark, entry", [](Ini& i) { return i.GetValueNoMark("S", "none"); }, kEnValue, kEnValue},
        {"GetValueI, section", [](Ini& i) { return std::to_string(i.GetValueI("none", "a")); }, kCnKey, kEnKey},
        {"GetValueF, section", [](Ini& i) { return std::to_string(i.GetValueF("none", "a")); }, kCnKeyTyped, kEnKey},
        {"GetValueF, entry", [](Ini& i) { return std::to_string(i.GetValueF("S", "none")); }, kCnValue, kEnValue},
        {"GetValue3V, section",
         [](Ini& i) { double d[3]; return std::to_string(i.GetValue3V("none", "a", d)); }, kCnKeyTyped, kEnKey},
        {"GetValueRGB, section", [](Ini& i) { return std::to_string(i.GetValueRGB("none", "a")); }, kCnKey, kEnKey},
        {"GetValueRGBA, section",
         [](Ini& i) { float c[4]; return std::to_string(i.GetValueRGBA("none", "a", c)); }, kCnKey, kEnKey},
        {"GetValueRGBA, entry",
         [](Ini& i) { float c[4]; return std::to_string(i.GetValueRGBA("S", "none", c)); }, kCnValue, kEnValue},
    };
    for (const Case& c : cases) {
        // Language 0 is Chinese; 1 and the otherwise unused 7 must both give English.
        for (int lang : {0, 1, 7}) {
            Ini ini;
            // Section S has to exist, or the entry cases would already fail on the section and
            // give the other text.
            ini.SetValue("S", "a", "1");
            ini.SetLang(lang);
            c.call(ini);
            EXPECT_EQ(ini.GetErrorText(), lang == 0 ? c.chinese : c.english) << c.what << " lang " << lang;
            // Neither a change nor a successful lookup touches the text.
            ini.SetValue("S", "b", "2", false);
            ini.GetValue("S", "a");
            ini.GetValueNoMark("S", "a");
            EXPECT_EQ(ini.GetErrorText(), lang == 0 ? c.chinese : c.english) << c.what;
        }
    }
}

TYPED_TEST_P(IniShared, ReadsTheTypedValuesBothVariantsHave) {
    typename TypeParam::Ini ini;
    // Numbers are read from the start of the value and what follows is ignored, so "42abc" is 42
    // and "-2.5e-3mm" is -0.0025. The long entry puts its second number behind 300 blanks.
    this->Load(ini,
               "[S]\nempty=\nint=42abc\nneg=  -7\nword=abc\nexp=1.500000e+000\nfix=-2.5e-3mm\n"
               "rgb=255 128 0\nwrap=300 -1 2\nshort=1 2\nv4=1.5 -2 3e2 4\nhalf=0.5 x 7\n"
               "long=1" + std::string(300, ' ') + "2\nmat=0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1 1.1 1.2 1.3 1.4 1.5 1.6 20\n"
               "mathalf=1 2 3\n");
    struct IntCase { const char* name; int value; };
    // A missing or empty value gives the variant's marker, while text that is no number gives 0.
    for (IntCase c : {IntCase{"empty", TypeParam::kMissingInt}, {"none", TypeParam::kMissingInt}, {"int", 42},
                      {"neg", -7}, {"word", 0}})
        EXPECT_EQ(ini.GetValueI("S", c.name), c.value) << c.name;
    struct FloatCase { const char* name; double value; };
    for (FloatCase c : {FloatCase{"exp", 1.5}, {"fix", -0.0025}, {"word", 0.0}, {"empty", 0.0}, {"none", 0.0}})
        EXPECT_DOUBLE_EQ(ini.GetValueF("S", c.name), c.value) << c.name;

    struct RgbCase { const char* name; unsigned colour; };
    // Red is the lowest byte, so 255 128 0 gives 0x000080FF. Each part keeps only its low eight
    // bits: 300 becomes 0x2C and -1 becomes 0xFF. A part that is not given counts as 0.
    for (RgbCase c : {RgbCase{"rgb", 0x000080FFu}, {"wrap", 0x0002FF2Cu}, {"short", 0x00000201u}, {"none", 0u}})
        EXPECT_EQ(ini.GetValueRGB("S", c.name), c.colour) << c.name;

    // No presets: what is not read keeps its old content; the result says only that the entry exists.
    double v[4] = {9, 9, 9, 9};
    EXPECT_EQ(ini.GetValue4V("S", "v4", v), 1);
    EXPECT_EQ((std::array<double, 4>{v[0], v[1], v[2], v[3]}), (std::array<double, 4>{1.5, -2, 300, 4}));
    double h[3] = {9, 9, 9};
    // Reading stops at the x, so the 7 behind it is not taken and the last two elements keep their
    // 9.
    EXPECT_EQ(ini.GetValue3V("S", "half", h), 1);
    EXPECT_EQ((std::array<double, 3>{h[0], h[1], h[2]}), (std::array<double, 3>{0.5, 9, 9}));
    double l[2] = {9, 9};
    EXPECT_EQ(ini.GetValue2V("S", "long", l), 1);  // only the first 255 bytes are read
    EXPECT_EQ((std::array<double, 2>{l[0], l[1]}), (std::array<double, 2>{1, 9}));
    // The result 0 means that the entry does not exist, and the array is left as the call before
    // filled it.
    EXPECT_EQ(ini.GetValue2V("S", "none", l), 0);
    EXPECT_EQ(l[0], 1);
    float c[4] = {9, 9, 9, 9};
    // The numbers are taken as they stand, without scaling to the range 0 to 1.
    EXPECT_EQ(ini.GetValueRGBA("S", "short", c), 1);
    EXPECT_EQ((std::array<float, 4>{c[0], c[1], c[2], c[3]}), (std::array<float, 4>{1, 2, 9, 9}));

    CGLMaterial m;
    // The entry has 17 numbers: four for each of four colours, then the shininess. Ambient comes
    // first and diffuse second, so diffuse[3] is the eighth number; emission is last, and its [3]
    // is the sixteenth.
    EXPECT_EQ(ini.GetValueMaterial("S", "mat", m), 1);
    EXPECT_FLOAT_EQ(m.ambient[0], 0.1f);
    EXPECT_FLOAT_EQ(m.diffuse[3], 0.8f);
    EXPECT_FLOAT_EQ(m.emission[3], 1.6f);
    EXPECT_FLOAT_EQ(m.shininess, 20.0f);
    // Three numbers fill only ambient[0] to ambient[2]; the shininess set beforehand must still be
    // 5 afterwards.
    CGLMaterial part;
    part.shininess = 5;
    EXPECT_EQ(ini.GetValueMaterial("S", "mathalf", part), 1);
    EXPECT_FLOAT_EQ(part.ambient[2], 3.0f);
    EXPECT_FLOAT_EQ(part.ambient[3], 1.0f);
    EXPECT_FLOAT_EQ(part.shininess, 5.0f);
    EXPECT_EQ(ini.GetValueMaterial("S", "none", part), 0);
}

TYPED_TEST_P(IniShared, WritesTheTypedValuesBothVariantsHave) {
    typename TypeParam::Ini ini;
    // Active to the end of the test, so both writing and reading are checked under it. Formatting
    // that follows the locale would write 1,5 with a comma.
    CommaLocale comma;
    ASSERT_TRUE(comma.Ok()) << "the de_DE.UTF-8 locale is missing; tools/install-deps.sh generates it";
    const float rgba[4] = {1.0f, 0.5f, -0.25f, 0.0f};
    EXPECT_TRUE(ini.SetValueI("S", "i", -12));
    EXPECT_TRUE(ini.SetValueF("S", "f", 1.5));
    ini.SetValueF("S", "milli", 0.001);
    ini.SetValueF("S", "big", -2.5e10);
    ini.SetValueF("S", "zero", 0.0);
    ini.SetValueRGB("S", "rgb", 0x00C80A05u);  // red 5, green 10, blue 200
    ini.SetValueRGB("S", "white", 0x00FFFFFFu);
    ini.SetValueRGBA("S", "rgba", rgba);
    // With false as the last argument nothing may be created, neither an entry in S nor the
    // section T, so the count below stays 1.
    EXPECT_FALSE(ini.SetValueI("S", "none", 1, false));
    EXPECT_FALSE(ini.SetValueF("T", "f", 1, false));
    EXPECT_FALSE(ini.SetValueRGB("T", "f", 1, false));
    EXPECT_FALSE(ini.SetValueRGBA("T", "f", rgba, false));
    EXPECT_EQ(ini.GetNumKeys(), 1);
    // Exponents have three digits, where the C library on Linux writes two (e+00), so the class
    // must produce this form itself. Colour parts are padded to three digits with zeros, and the
    // RGBA parts have six decimals.
    EXPECT_EQ(Dump(ini),
              "[S]<i>=<-12><f>=<1.500000e+000><milli>=<1.000000e-003><big>=<-2.500000e+010><zero>=<0.000000e+000>"
              "<rgb>=<005 010 200><white>=<255 255 255><rgba>=<1.000000 0.500000 -0.250000 0.000000>");
    EXPECT_DOUBLE_EQ(ini.GetValueF("S", "milli"), 0.001);
    EXPECT_EQ(ini.GetValueRGB("S", "rgb"), 0x00C80A05u);
}

// A new TYPED_TEST_P must be added to this list. gtest compares the list with the tests defined
// above and stops the program if a name is missing or unknown.
REGISTER_TYPED_TEST_SUITE_P(IniShared, ParsesTheTextForm, ReadingMergesAndResetEmpties, CutsLinesAfter1023Bytes,
                            RefusesMissingUnreadableAndNonTextFiles, ResolvesBackslashPathsWithoutRegardToCase,
                            WritesCrLfWithAnEmptyLineAfterEachSection, ALineBreakInAValueWritesNoEntryOrSectionOfItsOwn,
                            WritingKeepsTheCommentLinesInTheirPlaces,
                            WritesThroughASymbolicLink,
                            AFailedWriteKeepsWhatIsOnDisk, ReplacesTheFileWholeAndClearsStaleTemporaryFiles,
                            LooksUpByIndexNameAndValue, SetsAndDeletesKeepingTheOrder,
                            ManyEntriesStayFoundAcrossGrowthAndDeletes, SetsTheErrorTextOfTheLanguage,
                            ReadsTheTypedValuesBothVariantsHave, WritesTheTypedValuesBothVariantsHave);

}  // namespace kt_test
