#pragma once
// A fresh workpiece with the program-wide values of the machining simulation put back after each
// test, and a scratch folder for files.
#include "models3d/workpiece/MillingWorkpiece.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class WorkpieceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_WorkpieceQuality = 0;
        g_WorkpieceFilePath.clear();
        g_WorkpieceChanged = 0;
        g_MaterialCutFlag = 0;
        SetMillingCutConditionsHook(nullptr);
        char folder[] = "/tmp/kt_workpiece_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_dir = folder;
    }
    void TearDown() override {
        SetMillingCutConditionsHook(nullptr);
        g_WorkpieceQuality = 0;
        g_WorkpieceFilePath.clear();
        std::filesystem::remove_all(m_dir);
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};
