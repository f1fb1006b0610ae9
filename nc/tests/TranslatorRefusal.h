#pragma once
// A translation refused: the run fails with exactly this one message shown, and leaves neither
// points nor blocks, nor any change to the program buffer.
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

inline void ExpectRefused(CLumoCLFCommand& cmd, kt::RecordingMessageBoxSink& boxes, const std::string& program,
                          const std::string& shown) {
    SCOPED_TRACE(program.substr(0, 60));
    boxes.Clear();
    g_ProgramBuffer.SetText(program);
    EXPECT_EQ(cmd.Run(), 0);
    EXPECT_TRUE(cmd.m_aPoints.empty());
    EXPECT_TRUE(cmd.m_aBlocks.empty());
    EXPECT_EQ(g_ProgramBuffer.GetText(), program);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, shown);
}
