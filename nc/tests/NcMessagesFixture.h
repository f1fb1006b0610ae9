#pragma once
// The English main language file loaded, an empty output list and a recording message-box sink,
// so that a test can read the very texts a user would see.
#include "common/GlobalIni.h"
#include "platform/MessageBox.h"
#include "state/OutputMessageList.h"

#include <gtest/gtest.h>

#include <string>

class NcMessagesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.Reset();
        g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        g_LangMain.Reset();
        g_OutputMessages.Clear();
    }

    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scope{&m_boxes};
};
