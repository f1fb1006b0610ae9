// Every test program works in a temporary folder of its own. CTest runs the tests of one program
// side by side, each in its own process, and two tests that name the same scratch file would
// otherwise write over each other's.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class PrivateTempDir {
public:
    PrivateTempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kt-test-XXXXXX";
        if (!::mkdtemp(pattern.data())) return;  // the shared folder then, as before
        m_path = pattern;
        m_owner = ::getpid();
        ::setenv("TMPDIR", m_path.c_str(), 1);               // std::filesystem, Qt, mkstemp patterns
        ::setenv("TEST_TMPDIR", (m_path + "/").c_str(), 1);  // testing::TempDir()
    }
    ~PrivateTempDir() {
        // A forked child leaves the folder to its parent.
        if (m_path.empty() || ::getpid() != m_owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::string m_path;
    pid_t m_owner = 0;
};

// Before any other static object of the program asks for the temporary folder.
__attribute__((init_priority(101))) PrivateTempDir g_privateTempDir;

}  // namespace
