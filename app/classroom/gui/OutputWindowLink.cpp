#include "app/classroom/gui/OutputWindowLink.h"

#include "app/classroom/KTDocument.h"
#include "app/startup/AppQueries.h"
#include "app/startup/AuxLibraries.h"
#include "app/startup/LanguageTexts.h"
#include "exam/ui/EkcncOutput.h"

void ConnectOutputWindow() {
    SetOutputPanelMaker([]() -> std::unique_ptr<IOutputPanel> {
        auto window = std::make_unique<CEkcncOutput>();
        // Deleting messages: in a classroom only with the password the teacher's server sent, read
        // at the moment of the deletion; the password is asked through Merix.
        window->SetDeletionRule([] {
            CEkcncOutput::DeletionRule rule;
            rule.classroom = !IsStandAloneMode();
            if (const KTDocument* document = GetClientDocument()) rule.password = document->GetDeletionPassword();
            return rule;
        });
        window->SetPasswordPrompt([](char* buffer) { return MerixGetUserPassword(buffer); });
        window->OnInitDialog();
        return window;
    });
    static const bool listening = (AddLanguageListener([] {
                                       if (IOutputPanel* panel = GetOutputPanel()) panel->ReloadLanguage();
                                   }),
                                   true);
    (void)listening;
}
