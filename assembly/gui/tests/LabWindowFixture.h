/*
 * Gives each test a fresh temporary folder, both English text tables, the settings object, a
 * document, and a frame with its view, made in that order. A failed assertion ends SetUp before
 * the later objects are made. TearDown runs the other way and removes the folder last.
 */
#pragma once
// The lab's frame and view, hidden, on the shipped ball-screw unit and the English texts of the
// installation, with a program folder of their own (the settings are written there at the end).
#include "assembly/AssemblyDoc.h"
#include "assembly/gui/KTAssemblyFrame.h"
#include "assembly/gui/KTAssemblyView.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

class LabWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/kt-assembly-lab-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_bin = pattern;
        SetAppDirectory(m_bin);
        for (auto [ini, name] : {std::pair{&g_LangMain, "lang_en_main.ini"}, std::pair{&g_LangLab, "lang_en_lab.ini"}}) {
            ini->Reset();
            ini->SetPath(std::string(KT_DIST_DIR) + "/common/lang/" + name);
            ASSERT_TRUE(ini->ReadFile()) << name;
        }
        m_infor = std::make_unique<CGlobalInfor>(std::string(KT_DIST_DIR) + "/common");
        m_infor->SetAnimInAssembly(0);
        ASSERT_TRUE(m_infor->LoadModelCatalogue("screw"));
        m_doc = std::make_unique<CAssemblyDoc>();
        m_frame = std::make_unique<CKTAssemblyFrame>();
        m_view = new CKTAssemblyView(m_doc.get());
        m_frame->SetView(m_view);
    }
    void TearDown() override {
        // The view was handed a bare pointer to the document, so the frame holding the view goes
        // first.
        m_frame.reset();
        m_doc.reset();
        m_infor.reset();
        SetAppDirectory({});
        g_LangMain.Reset();
        g_LangLab.Reset();
        std::filesystem::remove_all(m_bin);
    }
    KAM::AssemblyModel& Model() { return m_doc->GetModel(); }

    std::string m_bin;
    std::unique_ptr<CGlobalInfor> m_infor;
    std::unique_ptr<CAssemblyDoc> m_doc;
    std::unique_ptr<CKTAssemblyFrame> m_frame;
    CKTAssemblyView* m_view = nullptr;
};
