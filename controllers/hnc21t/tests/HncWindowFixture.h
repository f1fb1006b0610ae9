#pragma once
// The HNC-21T window on the test display, with its own HNC-21T state and the common state
// powered; a document that loads no run program, and a run window that queues the run's posts
// to the GUI thread and draws frames at once.
#include "controllers/hnc21t/HNC21Sys.h"
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "platform/gui/Resources.h"
#include "state/StateParams.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>

// A document whose run program comes from the test, not from a file.
struct QuietDocument : CMachiningDocument {
    void LoadRunProgram(int) override {}
};

// The run's posts queued to the GUI thread, frames drawn at once.
class QueuedRunWindow : public IRunWindow {
public:
    CProgramRun* run = nullptr;
    void RequestFrame(int) override { run->FrameDrawn(); }
    void Post(std::function<void()> call) override {
        QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
    }
};

class HncWindowFixture : public Hnc21tFixture {
protected:
    void SetUp() override {
        Hnc21tFixture::SetUp();
        BeforeWindow();
        kt::ResourceRegistry::Instance().SetFolder(std::string(KT_DIST_DIR) + "/bin/res");
        m_saved = g_pStateParams;
        g_pStateParams = &m_common;
        m_common.SetPowerOn(1);
        m_hnc = std::make_unique<CStateParams_HNC21T>();
        m_window = std::make_unique<CHNC21Sys>();
    }
    void TearDown() override {
        m_window.reset();
        m_hnc.reset();
        g_pStateParams = m_saved;
        kt::ResourceRegistry::Instance().SetFolder("");
        Hnc21tFixture::TearDown();
    }
    // Files the state and the window read as they are made.
    virtual void BeforeWindow() {}

    CStateParams m_common;
    CStateParams* m_saved = nullptr;
    std::unique_ptr<CStateParams_HNC21T> m_hnc;
    std::unique_ptr<CHNC21Sys> m_window;
};
