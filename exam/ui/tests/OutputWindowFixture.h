#pragma once
// A hidden output window over a message list made by the test, with the texts, the message-box
// sink, the password prompt and the deletion rule under the test's hand.
#include "exam/ui/EkcncOutput.h"

#include "common/GlobalIni.h"
#include "platform/MessageBox.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace output_window_test {

// The local date offset days from today, "YYYY-MM-DD" (the window shows today at its start).
inline std::string Day(int offset) {
    const std::time_t when = std::time(nullptr) + std::time_t(offset) * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    char text[36];  // room for any int in each field, so the compiler sees no truncation
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

inline CEkcncError Record(int number, int kind, const std::string& text, const std::string& time) {
    CEkcncError record;
    record.SetNumberAndText(number, text);
    record.SetKind(kind);
    record.SetTime(time);
    return record;
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OutputWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Running numbers start at 0 as in a fresh run: the window's entry message starts a period.
        m_counter = 0;
        SetMessageCounter(&m_counter);
        for (auto [section, key, text] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"OUTPUTMSG", "TITLE", "Output"}, {"OUTPUTMSG", "MSGMODE", "Messages"},
                 {"OUTPUTMSG", "SCOREMODE", "Scores"}, {"OUTPUTMSG", "HISTTIME", "Shown"},
                 {"OUTPUTMSG", "CURRTIME", "Today"}, {"OUTPUTMSG", "HISTSCORE", "Earlier"},
                 {"OUTPUTMSG", "CURRSCORE", "Current"}, {"OUTPUTMSG", "DELSCOREINF", "delete period?"},
                 {"OUTPUTMSG", "DELINFOR", "delete day?"}, {"OUTPUTMSG", "PWERROR", "wrong password"},
                 {"OUTPUTMSG", "SAVEFAILED", "cannot write %s"}, {"OUTPUTMSG", "IDS2193", "previous period"},
                 {"OUTPUTMSG", "IDS2184", "previous day"}, {"APPMSG", "ENTER", "Entered"}, {"TIP", "OUTPUTPREV", "prev"}})
            g_LangMain.SetValue(section, key, text, true);
        g_OutputMessages.Clear();
        m_previous = kt::SetMessageBoxSink(&m_boxes);
        m_folder = std::filesystem::temp_directory_path() / ("kt-output-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        m_window.reset();
        g_OutputMessages.Clear();
        kt::SetMessageBoxSink(m_previous);
        std::filesystem::remove_all(m_folder);
        SetMessageCounter(nullptr);
    }
    // The list as given, then the window made over it (its entry message appended last).
    void Open(const std::vector<CEkcncError>& records, OutputScoring scoring = {}) {
        for (const CEkcncError& record : records) g_OutputMessages.Append(record);
        m_window = std::make_unique<CEkcncOutput>();
        m_window->SetScoring(scoring);
        m_window->SetPasswordPrompt([this](char* buffer) {
            ++m_prompts;
            if (m_typed.empty()) return 0;
            std::snprintf(buffer, 257, "%s", m_typed.c_str());
            return 1;
        });
        m_window->SetDeletionRule([this] { return m_rule; });
        m_window->OnInitDialog();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CEkcncError& e : g_OutputMessages.Snapshot()) texts.push_back(e.GetText());
        return texts;
    }

    std::unique_ptr<CEkcncOutput> m_window;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previous = nullptr;
    CEkcncOutput::DeletionRule m_rule;
    std::string m_typed;
    int m_prompts = 0;
    std::filesystem::path m_folder;
    std::atomic<int> m_counter{0};
};

// The entry message's line: its own time, "Entered: KTCNC Lab".
inline std::string Entry() { return g_OutputMessages.Snapshot().back().GetTime() + " Entered: KTCNC Lab"; }

}  // namespace output_window_test
