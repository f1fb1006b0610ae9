#pragma once
// The HNC-21T window on the test display, with its own HNC-21T state and the common state
// powered; a document that loads no run program, and a run window that queues the run's posts
// to the GUI thread and draws frames at once.
#include "controllers/hnc21t/HNC21Sys.h"
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "controllers/hnc21t/core/HncOperatorPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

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

// The window shown on its own document and run (machine kind 8), a run playing ten points a
// frame with the spindle on.
class HncRunFixture : public HncWindowFixture {
protected:
    void SetUp() override {
        HncWindowFixture::SetUp();
        m_window.reset();
        m_doc = std::make_unique<QuietDocument>();
        m_doc->SetWorkOrigin(300.0, 0.0, 380.0);  // a work zero away from the machine's keeps the frames apart
        SetCurrentMachineKind(MACHINE_HNC21T);
        m_window = std::make_unique<CHNC21Sys>();
        m_run = std::make_unique<CProgramRun>(*m_doc, m_runWindow);
        m_runWindow.run = m_run.get();
        SetProgramRun(m_run.get());
        g_PointsPerFrame = 10;
        g_SpindleState = 1;
        m_window->Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override {
        m_run->StopAndJoin();
        QCoreApplication::processEvents();  // the run's posts while it is still there
        SetProgramRun(nullptr);
        m_window.reset();
        m_run.reset();
        m_doc.reset();
        g_SpindleState = 0;
        SetCurrentMachineKind(MACHINE_NONE);
        HncWindowFixture::TearDown();
    }
    // Cycle start, and the run's end with its last posts.
    void Start() {
        m_window->ClickPanelKey(hnc21t::kKeyCycleStart);
        QElapsedTimer t;
        t.start();
        while ((m_run->IsActive() || g_RunFlag.load()) && t.elapsed() < 30000) QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QuietDocument> m_doc;
    QueuedRunWindow m_runWindow;
    std::unique_ptr<CProgramRun> m_run;
};
