// Every reader of outside data over truncated, bit-flipped and random inputs: no crash (the
// sanitizers watch), a refused input writes nothing, and nothing lands outside its folder.
#include "TestSupport.h"

#include "sharedlib/archive/FileArchives.h"
#include "sharedlib/core/Registry.h"
#include "sharedlib/readers/STLReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>

using lumotest::ReadFile;
using lumotest::TempDir;
using lumotest::WriteFile;
namespace fs = std::filesystem;

namespace {

// Truncations at evenly spread lengths, single and multiple byte flips, and random data.
std::vector<std::string> Variants(const std::string& good, size_t keep = 0, int count = 60) {
    // The fixed seed gives the same inputs on every run, so a failure can be repeated. The first
    // keep bytes stay untouched in all three kinds.
    std::mt19937 rng(1234);
    std::vector<std::string> out;
    // With count 60 the tail is cut to 0/20, 1/20 up to 19/20 of its length, so the shortest
    // variant is just the kept bytes and the complete input never appears.
    for (int i = 0; i < count / 3; ++i) out.push_back(good.substr(0, keep + (good.size() - keep) * size_t(i) / size_t(count / 3)));
    for (int i = 0; i < count / 3; ++i) {
        std::string s = good;
        int flips = 1 + int(rng() % 4);
        // Each step flips one bit. The size test also guards the modulo, which would divide by
        // zero if nothing followed the kept part. Two flips can cancel out, so a variant may equal
        // the good input.
        for (int k = 0; k < flips && s.size() > keep; ++k) s[keep + rng() % (s.size() - keep)] ^= char(1 << (rng() % 8));
        out.push_back(s);
    }
    for (int i = 0; i < count / 3; ++i) {
        std::string s = good.substr(0, keep);
        size_t n = rng() % 600;
        for (size_t k = 0; k < n; ++k) s += char(rng());
        out.push_back(s);
    }
    return out;
}

// One archive entry: name length, name, data length, data, with each length as four bytes, lowest
// first. "c" holding "x" becomes 01 00 00 00 'c' 01 00 00 00 'x'.
std::string Record(const std::string& name, const std::string& data) {
    auto u32 = [](size_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    return u32(name.size()) + name + u32(data.size()) + data;
}

TEST(ReaderFuzz, PlainArchive) {
    TempDir dir;
    std::string good = Record("a.txt", "first file") + Record("b.bin", std::string(100, '\x7f')) + Record("c", "x");
    for (const std::string& v : Variants(good)) {
        // The output folder is made anew each time, so files from an accepted variant can't be
        // blamed on the next one.
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        WriteFile(dir / "a.bin", v);
        // Only a refusal has a fixed outcome. A flip inside the file data may pass unnoticed, so
        // an accepted variant is not checked for content.
        if (!UnArchiveFile(dir / "a.bin", dir / "out")) {
            EXPECT_TRUE(fs::is_empty(dir / "out"));
        }
        // A damaged name that leads out of the output folder, such as one with "../", would leave
        // an extra entry here.
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "out" || name == "a.bin") << name;
        }
    }
}

TEST(ReaderFuzz, StlTextBinaryAnd3dm) {
    TempDir dir;
    std::string text =
        "solid t\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n  endloop\n"
        " endfacet\n facet normal 0 0 1\n  outer loop\n   vertex 1 0 0\n   vertex 1 1 0\n   vertex 0 1 0\n  endloop\n"
        " endfacet\nendsolid t\n";
    std::string binary(80, '\0');
    // The length is passed because the count, 2 in little-endian order, contains zero bytes that
    // would end a plain C string. With two facets of 50 bytes the file has 84 + 100 = 184 bytes.
    binary += std::string("\x02\0\0\0", 4);
    for (int f = 0; f < 2; ++f) {
        float v[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, float(f), 1, 0};
        binary.append(reinterpret_cast<const char*>(v), 48);
        binary.append(2, '\0');
    }
    std::string model =
        "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1\n1 1 1 1\n3\n0 0 0 0 0 1\n1 0 0 0 0 1\n0 1 0 0 0 1\n3\n0 1 2\n";
    std::vector<std::string> inputs = Variants(text);
    for (const std::string& v : Variants(binary)) inputs.push_back(v);
    for (const std::string& v : inputs) {
        WriteFile(dir / "m.stl", v);
        CSTLReader reader;
        std::vector<Graphic3dPrimitiveArray*> patches;
        int ok = reader.ReadSTLFile((dir / "m.stl").c_str(), patches);
        EXPECT_EQ(ok != 0, !patches.empty());
        for (const Graphic3dPrimitiveArray* p : patches) {
            // Patch indices count from 0, while the facet ids of the mesh checked below count from
            // 1.
            for (int i : p->m_indices) EXPECT_TRUE(i >= 0 && i < p->m_vertexCount);
        }
        // The patches are raw pointers held by the caller, so they must be cleared before the next
        // variant.
        reader.ClearG3DPrimitiveArray(patches);
        if (reader.ReadSTLFileMesh((dir / "m.stl").c_str())) {
            for (const auto& f : reader.GetFacets())
                for (int id : f.id) EXPECT_TRUE(id >= 1 && id <= reader.GetVertexCount());
        }
    }
    for (const std::string& v : Variants(model)) {
        WriteFile(dir / "m.3dm", v);
        CSTLReader reader;
        CG3DModel m;
        if (reader.Read3DMFile((dir / "m.3dm").c_str(), m)) {
            for (const Graphic3dPrimitiveArray* p : m.m_patches) {
                EXPECT_EQ(p->m_vertices.size(), size_t(3 * p->m_vertexCount));
                for (int i : p->m_indices) EXPECT_TRUE(i >= 0 && i < p->m_vertexCount);
            }
        }
        reader.ClearG3DPrimitiveArray(m.m_patches);
    }
}

TEST(ReaderFuzz, RegistryStore) {
    TempDir config;
    // Must come before the first CRegistry is used, so that the store lies in the temporary folder
    // and not in the user's own configuration.
    setenv("XDG_CONFIG_HOME", config.Str().c_str(), 1);
    std::string store = config / "KTMAC/registry.ini";
    {
        lumo::CRegistry reg;
        ASSERT_EQ(reg.CreateKey("Software\\Fuzz"), 1);
        reg.WriteString("Name", "value %");
        reg.WriteInt("Number", 12);
    }
    std::string good = ReadFile(store);
    for (const std::string& v : Variants(good)) {
        WriteFile(store, v);
        // A new object for each variant, made after the file is written, so nothing read earlier
        // hides the damage.
        lumo::CRegistry reg;
        reg.SetKey("Software\\Fuzz", 0);
        reg.ReadString("Name", "");
        reg.ReadInt("Number", 0);
        reg.GetSubKeyCount();
        // A variant that still parses may be rewritten; one that is refused must keep its exact
        // bytes.
        if (!reg.WriteInt("Other", 1)) {
            EXPECT_EQ(ReadFile(store), v);
        }
    }
    unsetenv("XDG_CONFIG_HOME");
}

TEST(ReaderFuzz, SelfExtractingProgram) {
    TempDir dir;
    WriteFile(dir / "tree/a.txt", "top");
    WriteFile(dir / "tree/sub/b.txt", std::string(5000, 'b'));
    const std::string extractor = std::string(KT_DIST_DIR) + "/bin/ktsfx";
    ASSERT_EQ(BuildSelfExtractorExe(dir / "tree", extractor, dir / "setup"), 1);
    std::string good = ReadFile(dir / "setup");
    // The program built starts with the extractor itself. Keeping that many bytes intact limits
    // the damage to the packed data behind it, so every variant can still run.
    size_t head = fs::file_size(extractor);
    int runs = 0, failures = 0;
    for (const std::string& v : Variants(good, head, 30)) {
        fs::remove_all(dir / "work");
        fs::create_directories(dir / "work/out");
        WriteFile(dir / "work/setup", v);
        fs::permissions(dir / "work/setup", fs::perms::owner_all);
        // Exit code 99 sets a sanitizer report apart from the program's own 0 and 1. A crash fails
        // the checks too, as a status that is no normal exit or as the shell's 128 plus the signal
        // number.
        std::string command = "cd '" + dir / "work" + "' && ASAN_OPTIONS=exitcode=99:detect_leaks=0 ./setup out >/dev/null 2>&1";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        int code = WEXITSTATUS(status);
        EXPECT_TRUE(code == 0 || code == 1) << code;
        failures += code == 1;
        for (const auto& e : fs::directory_iterator(dir / "work")) {
            std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "out" || name == "setup") << name;
        }
        // Files under a temporary name must be gone after a failure as well as after a success.
        for (const auto& e : fs::recursive_directory_iterator(dir / "work/out"))
            EXPECT_EQ(e.path().string().find(".ktsfx-part"), std::string::npos);
        ++runs;
    }
    EXPECT_EQ(runs, 30);
    EXPECT_GT(failures, 10);  // most damage is noticed
}

}  // namespace
