#pragma once
// For the run benchmarks under a Qt event loop: the run's window as the machining view is
// (frames and posts queued to the GUI thread), and a document that loads and reports nothing.
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <string>

struct QtRunWindow : IRunWindow {
    CProgramRun* run = nullptr;
    void RequestFrame(int) override {
        QMetaObject::invokeMethod(qApp, [this] { run->FrameDrawn(); }, Qt::QueuedConnection);
    }
    void Post(std::function<void()> call) override { QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection); }
};

struct QuietRunDocument : CMachiningDocument {
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string&, bool, bool) override {}
};
