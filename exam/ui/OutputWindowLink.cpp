/*
 * Supplies the maker that builds and initialises the output window, and passes language changes to
 * the panel if one exists.
 */
#include "exam/ui/OutputWindowLink.h"

#include "app/startup/LanguageTexts.h"
#include "exam/ui/EkcncOutput.h"

void ConnectOutputWindow() {
    SetOutputPanelMaker([]() -> std::unique_ptr<IOutputPanel> {
        auto window = std::make_unique<CEkcncOutput>();
        window->OnInitDialog();
        return window;
    });
    // The static initialiser runs once, so repeated calls add no second listener.
    static const bool listening = (AddLanguageListener([] {
                                       if (IOutputPanel* panel = GetOutputPanel()) panel->ReloadLanguage();
                                   }),
                                   true);
    (void)listening;
}
