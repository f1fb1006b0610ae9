#pragma once
// The FANUC-M executor on programs put into the FANUC-M buffer, with a controller environment the
// test sets (offsets, settings) and the English texts, the output list and the message boxes
// recorded.
#include "nc/FanucParserState.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/LumoCLFCommand_M.h"
#include "nc/tests/NcMessagesFixture.h"
#include "state/FanucPanelSwitches.h"
#include "state/OutputMessageList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

inline FanucMEnvironment g_fanucTestEnv;

struct Xyz {
    double x, y, z;
};

class FanucExecutorTest : public NcMessagesFixture {
protected:
    using Point = CLumoCLFCommand_M::point;

    void SetUp() override {
        NcMessagesFixture::SetUp();
        g_fanucTestEnv = FanucMEnvironment();
        SetFanucMEnvironmentHook([](FanucMEnvironment& e) { e = g_fanucTestEnv; });
        m_cmd.m_ptStart = {0.0, 0.0, 0.0};
    }
    void TearDown() override {
        SetFanucMEnvironmentHook(nullptr);
        if (!m_programFolder.empty()) std::filesystem::remove_all(m_programFolder);
        g_FanucCalledPrograms.Clear();
        g_LumoCFLBuffer_M.SetText("");
        g_FanucPanelSwitches.blockSkip = 0;
        g_FanucParserState.currentAlarm = 0;
        NcMessagesFixture::TearDown();
    }

    int Execute(const std::string& program) {
        EXPECT_EQ(g_LumoCFLBuffer_M.SetText(program), 1);
        m_cmd.ClearAll();
        return m_cmd.Execute();
    }
    int Run(const std::string& program) {
        EXPECT_EQ(g_LumoCFLBuffer_M.SetText(program), 1);
        return m_cmd.Run();
    }
    // The points of the blocks, without the tool-change points and the splitting.
    const CLumoCLFCommand_M::PointList& Points(const std::string& program) {
        EXPECT_EQ(Execute(program), 1) << program << "\n" << Texts();
        EXPECT_EQ(m_cmd.BuildToolPath(), 1);
        return m_cmd.m_aPoints;
    }
    // The X of the last block, or NaN when the run failed.
    double FinalX(const std::string& program) {
        if (!Execute(program)) return std::nan("");
        return m_cmd.m_aBlocks.back()->m_targetX;
    }
    // The last point of each program line (the line of an ending block decoded).
    std::map<int, Point> LineEnds(const std::string& program) {
        std::map<int, Point> ends;
        for (const Point& p : Points(program)) ends.insert_or_assign(LineOf(p.m_nLine), p);
        return ends;
    }
    static int LineOf(int blockIndex) {
        return blockIndex >= 0 ? blockIndex : -blockIndex - CLumoCLFCommand_M::kEndMarkBase;
    }
    // The last block of the line after Execute.
    const FanucCodeClass_M* BlockOfLine(int line) const {
        const FanucCodeClass_M* found = nullptr;
        for (const auto& b : m_cmd.m_aBlocks)
            if (LineOf(b->m_lineIndex) == line) found = b.get();
        return found;
    }
    // The texts of the output list and the message boxes, one a line.
    std::string Texts() const {
        std::string texts;
        for (const CEkcncError& e : g_OutputMessages.Snapshot()) texts += e.GetText() + "\n";
        return texts;
    }
    size_t Boxes() const { return m_boxes.Shown().size(); }

    // Sub-programs by number, as files of a folder of the test's own that the program directory
    // lists (directory index = program number).
    void SetPrograms(const std::map<int, std::string>& programs) {
        if (m_programFolder.empty()) {
            char folder[] = "/tmp/kt-fanuc-programs-XXXXXX";
            ASSERT_NE(mkdtemp(folder), nullptr);
            m_programFolder = folder;
        }
        for (const auto& [number, text] : programs) std::ofstream(ProgramFile(number), std::ios::binary) << text;
        m_programs = programs;
        g_fanucTestEnv.findProgram = [this](int number, int& index) {
            if (!m_programs.count(number)) return 0;
            index = number;
            return 1;
        };
        g_fanucTestEnv.programPath = [this](int index) { return ProgramFile(index); };
    }
    std::string ProgramFile(int number) const {
        char name[32];
        std::snprintf(name, sizeof name, "/O%04d.cnc", number);
        return m_programFolder + name;
    }
    // The targets of the blocks that move, in order.
    std::vector<Xyz> MovingTargets() const;

    CLumoCLFCommand_M m_cmd;
    std::string m_programFolder;
    std::map<int, std::string> m_programs;
};

inline std::vector<Xyz> FanucExecutorTest::MovingTargets() const {
    std::vector<Xyz> targets;
    for (const auto& b : m_cmd.m_aBlocks)
        if (b->m_blockKind != 0) targets.push_back({b->m_targetX, b->m_targetY, b->m_targetZ});
    return targets;
}

inline void ExpectAt(const CLumoCLFCommand_M::point& p, Xyz at, const std::string& what, double tolerance = 1e-6) {
    EXPECT_NEAR(p.m_dX, at.x, tolerance) << what;
    EXPECT_NEAR(p.m_dY, at.y, tolerance) << what;
    EXPECT_NEAR(p.m_dZ, at.z, tolerance) << what;
}
