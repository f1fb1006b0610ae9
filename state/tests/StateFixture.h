/*
 * Gives each test a fresh temporary directory tree and keeps global state from leaking into the
 * next test. SetUp creates the tree, points the program folder at its bin directory and saves two
 * global indices; TearDown clears messages, texts and folders, restores those indices and deletes
 * the tree. A derived fixture that overrides either one has to call the base version as well.
 */
#pragma once
// A throw-away installation for the controller-state tests: <root>/bin is the program folder,
// <root>/common the data folder (created on request). The globals the state touches are put back
// afterwards.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "state/DataFolder.h"
#include "state/OutputMessageList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kt-state-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(Bin());
        SetAppDirectory(Bin());
        m_language = g_LanguageIndex;
        m_control = g_ControlVariant;
        g_OutputMessages.StopJournal();
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        g_OutputMessages.StopJournal();
        g_OutputMessages.Clear();
        g_LangMain.Reset();
        SetAppDirectory("");
        SetDataDirectory("");
        SetCurrentMachineKind(MACHINE_NONE);
        g_LanguageIndex = m_language;
        g_ControlVariant = m_control;
        std::filesystem::remove_all(m_root);
    }

    std::string Bin() const { return m_root + "/bin"; }
    std::string Common() const { return m_root + "/common"; }
    std::string InBin(const std::string& rel) const { return Bin() + "/" + rel; }

    void Write(const std::string& path, const std::string& data) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(kt::WriteWholeFile(path, data));
    }
    std::string Read(const std::string& path) {
        std::string data;
        // The result of the read is dropped, so a failure shows only in the returned text.
        kt::ReadWholeFile(path, data);
        return data;
    }
    // An existing controller configuration with the given lines.
    void WriteConfig(const std::string& lines) { Write(InBin("fanuc0im/config.ini"), lines); }

    std::string m_root;

private:
    int m_language = 0;
    int m_control = 0;
};
