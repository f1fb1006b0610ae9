/*
 * Gives tests temporary folders, file helpers, language set-ups and a recorder for message boxes.
 * The library's language, unit, text folder and box sink outlive a single test, so the fixtures
 * reset them in TearDown and the recorder puts the former sink back when it is destroyed.
 */
#include "TestSupport.h"

#include "ModalDriver.h"

#include "sharedlib/core/LumoSetup.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace lumotest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumoXXXXXX").string();
    // mkdtemp fills in the X characters inside pattern itself and creates the folder.
    char* made = ::mkdtemp(pattern.data());
    m_path = made ? made : pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner rights are added back first, so a folder that a test made read-only can be removed.
    // The error code keeps the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

void WriteFile(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void InstalledTextsTest::SetUp() {
    SetLanIniPath(KT_DIST_DIR "/common");
    SetLUMODllLanguage(1);
}

namespace {

void ResetLibrarySetup() {
    SetLUMODllUnit(0);
    SetLanIniPath("");
    SetLUMODllLanguage(0);
}

}  // namespace

void InstalledTextsTest::TearDown() { ResetLibrarySetup(); }

void OwnTextsTest::UseTexts(const std::string& english, const std::string& chinese) {
    // Languages count from 0 while the ICON keys count from 1: language 1, set below, is ICON2,
    // the English file.
    WriteFile(data / "lang/LanTool.ini", "[LANNUMS]\nNUM=2\nICON1=cn\nICON2=en\n");
    WriteFile(data / "lang/lang_en_dll.ini", english);
    if (!chinese.empty()) WriteFile(data / "lang/lang_cn_dll.ini", chinese);
    SetLanIniPath(data.Str().c_str());
    SetLUMODllLanguage(1);
}

void OwnTextsTest::TearDown() { ResetLibrarySetup(); }

BoxRecorder::BoxRecorder() : m_previous(lumo::SetMessageBoxSink(this)) {}
BoxRecorder::~BoxRecorder() { lumo::SetMessageBoxSink(m_previous); }

int BoxRecorder::Show(const kt::MessageBoxRequest& request) {
    texts.push_back(request.text);
    return kt::IDOK;
}

}  // namespace lumotest
