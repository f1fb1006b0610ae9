#pragma once
// The output and score window as the machining view, its report and the classroom session reach
// it. The exam client makes it (SetOutputPanelMaker); the first machining view asks for it and
// owns it, so one exists per process.
#include "state/OutputMessages.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

class IOutputPanel : public IEkcncOutput {
public:
    virtual QWidget* Widget() = 0;
    // The report's output section: both views.
    virtual void BuildHtmlFragment(std::string& out) = 0;
    virtual void ReloadLanguage() = 0;
    // The day shown in message mode, "YYYY-MM-DD".
    virtual std::string ShownDate() const = 0;
    // A test run begins (shownToo: the shown period follows when it is the current one) or ends.
    virtual void AdvanceTestRun(bool shownToo) = 0;
    // Shows the selected period again after the counters changed.
    virtual void StepPeriodView() = 0;
};

void SetOutputPanelMaker(std::function<std::unique_ptr<IOutputPanel>()> maker);
// The window, made on the first call while none exists; null without a maker.
std::unique_ptr<IOutputPanel> MakeOutputPanel();
// The window while it exists (set by its maker's product), else null.
IOutputPanel* GetOutputPanel();
void SetOutputPanel(IOutputPanel* panel);
