#pragma once
// A controller's shipped demonstration as a student reaches it: the program started stand-alone
// in English on a fresh installation, the controller chosen from the main frame's list, the run
// at its quickest pace and tool change. The run is stopped and the shared modes put back after.
#include "app/ProgramWindows.h"
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/tests/gui/LumoAppFixture.h"
#include "machining/run/ProgramRun.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"

#include <gtest/gtest.h>

class DemoRunFixture : public LumoAppFixture {
protected:
    void TearDown() override {
        if (view)
            if (CProgramRun* r = view->Run()) r->StopAndJoin();
        g_RunFlag = 0;
        g_OperatingMode = g_PreviousOperatingMode = 0;
        g_SinumerikJogMode = 0;
        SetCurrentMachineKind(MACHINE_NONE);
        LumoAppFixture::TearDown();
    }

    // Started and the controller chosen; `dialogs` counts the windows that asked something on
    // the way (the start's tip of the day).
    void StartOn(const char* controller) {
        ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
        dialogs = driver.others;
        view = m_app->MachiningView();
        ASSERT_NE(view, nullptr);
        run = view->Run();
        doc = view->GetDocument();
        ASSERT_TRUE(run && doc);
        InstallControllerWindows();
        ASSERT_TRUE(ChooseController(controller)) << controller;
        // A few frames a block.
        MachiningSettings settings = doc->Settings();
        settings.toolChangeSpeed = 10;
        doc->ApplyMachineSettings(settings);
        g_PointsPerFrame = 10;
    }

    // Serves the GUI while the run started plays, at most `seconds`: true once it moved and ended.
    bool PlaysToItsEnd(double seconds) {
        bool ran = false;
        return RunEventsUntil(
            [&] {
                ran = ran || doc->m_nCurPoint > 1;
                return ran && !run->IsActive() && g_RunFlag.load() == 0;
            },
            seconds);
    }

    ModalDriver driver;
    int dialogs = 0;
    CLumoMillingView* view = nullptr;
    CProgramRun* run = nullptr;
    CLumoMillingDoc* doc = nullptr;
};
