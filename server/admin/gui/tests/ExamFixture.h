/*
 * Swaps the global message box sink for a recording one before each test and puts the previous one
 * back afterwards, so that a test can compare the texts put up, in order, through Shown().
 */
#pragma once
// A throw-away server installation (English texts, language 1) whose message boxes are recorded.
#include "platform/MessageBox.h"
#include "server/core/tests/ServerFixture.h"

#include <string>
#include <vector>

class ExamFixture : public ServerFixture {
protected:
    using Strings = std::vector<std::string>;
    void SetUp() override {
        ServerFixture::SetUp();
        g_nLanguage = 1;
        g_LangIni.SetValue("CTestDataDlg", "MSG_DBFAIL", "refused: %s");
        g_LangIni.SetValue("ExamLibMSG", "IDNUMNULL", "IDNUMNULL");
        m_previous = kt::SetMessageBoxSink(&m_boxes);
    }
    void TearDown() override {
        // Put back before the fixture dies, as the global sink would otherwise still point to
        // m_boxes.
        kt::SetMessageBoxSink(m_previous);
        ServerFixture::TearDown();
    }
    Strings Shown() const {
        Strings texts;
        for (const auto& box : m_boxes.Shown()) texts.push_back(box.text);
        return texts;
    }

    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previous = nullptr;
};
