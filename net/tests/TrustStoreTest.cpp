// The trusted-server file on its own: first use, a match, a change, names with blanks, and a pin
// that could not be saved, which is never trusted.
#include "net/TrustStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using ktnet::CTrustStore;
namespace fs = std::filesystem;

namespace {

const std::string kA(64, 'a'), kB(64, 'b');

struct Folder {
    Folder() {
        char name[] = "/tmp/kt_trust_XXXXXX";
        path = ::mkdtemp(name);
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& leaf) const { return path + "/" + leaf; }
    std::string path;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(TrustStore, FirstUseIsRememberedAndLaterConnectionsMustMatchEvenUnderNamesWithBlanks) {
    Folder folder;
    const std::string path = folder / "cfg/trusted-servers";
    for (const char* text : {"teacher-pc", "Room 204 server", " lead", "trailing ", "\xBD\xCC\xCA\xA6\xBB\xFA"}) {
        const std::string name = text;
        SCOPED_TRACE(name);
        {
            CTrustStore trust(path);
            EXPECT_EQ(trust.Check(name, kA), CTrustStore::Verdict::FirstUse);
        }
        // A fresh store reads the file again.
        CTrustStore again(path);
        EXPECT_EQ(again.Fingerprint(name), kA);
        EXPECT_EQ(again.Check(name, kA), CTrustStore::Verdict::Trusted);
        EXPECT_EQ(again.Check(name, kB), CTrustStore::Verdict::Changed);
        EXPECT_EQ(again.Fingerprint(name), kA) << "a changed certificate never replaces the pin";
    }
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(TrustStore, SetFingerprintsBeforehandAndForgetThem) {
    Folder folder;
    CTrustStore trust(folder / "trusted-servers");
    EXPECT_TRUE(trust.SetFingerprint("exam hall", kB));
    EXPECT_EQ(trust.Check("exam hall", kA), CTrustStore::Verdict::Changed);
    EXPECT_TRUE(trust.SetFingerprint("exam hall", ""));
    EXPECT_EQ(trust.Fingerprint("exam hall"), "");
    for (const std::string& bad : {std::string(63, 'a'), std::string(64, 'A'), std::string(64, 'g')})
        EXPECT_FALSE(trust.SetFingerprint("x", bad)) << bad;
    EXPECT_FALSE(trust.SetFingerprint("two\nlines", kA));
    EXPECT_FALSE(trust.SetFingerprint("", kA));
    // Lines of a file edited by hand: CR LF ends and blanks after the fingerprint are read; other
    // lines are skipped.
    std::ofstream(folder / "trusted-servers") << "hand made " << kA << "  \r\nnot a line\r\n" << kB << "\r\n";
    CTrustStore hand(folder / "trusted-servers");
    EXPECT_EQ(hand.Fingerprint("hand made"), kA);
    EXPECT_EQ(hand.Check("other", kB), CTrustStore::Verdict::FirstUse);
    EXPECT_EQ(hand.Fingerprint("hand made"), kA);
}

// A pin that cannot be stored is reported as Unsaved, is not trusted the next time, and never
// costs the pins stored before.
TEST(TrustStore, APinThatCannotBeSavedIsNeverTrusted) {
    Folder folder;
    std::ofstream(folder / "file") << "x";
    CTrustStore blocked(folder / "file/trusted-servers");  // its folder cannot be made
    EXPECT_EQ(blocked.Check("teacher", kA), CTrustStore::Verdict::Unsaved);
    EXPECT_EQ(blocked.Check("teacher", kA), CTrustStore::Verdict::Unsaved);
    EXPECT_EQ(blocked.Fingerprint("teacher"), "");
    EXPECT_FALSE(blocked.SetFingerprint("teacher", kA));

    // A trust file that cannot be read is not replaced by one with the new pin alone.
    fs::create_directories(folder / "dir/trusted-servers");
    std::ofstream(folder / "dir/trusted-servers/keep") << "pins";
    CTrustStore unreadable(folder / "dir/trusted-servers");
    EXPECT_EQ(unreadable.Check("teacher", kA), CTrustStore::Verdict::Unsaved);
    EXPECT_FALSE(unreadable.SetFingerprint("teacher", kA));
    EXPECT_EQ(Slurp(folder / "dir/trusted-servers/keep"), "pins");

    CTrustStore trust(folder / "trusted-servers");
    EXPECT_EQ(trust.Check("line\nbreak", kA), CTrustStore::Verdict::Unsaved);
    EXPECT_EQ(trust.Check("teacher", "not a fingerprint"), CTrustStore::Verdict::Unsaved);
    EXPECT_FALSE(fs::exists(folder / "trusted-servers"));
}
