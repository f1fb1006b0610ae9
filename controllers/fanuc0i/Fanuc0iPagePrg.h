#pragma once
// The PROG page of the FANUC 0i T unit: the program text of the program buffer with its G-code tip
// line, and the key-in line. The mode handlers, the library, MDI, check and block views come with
// the program pages; until then the page shows the program text view.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"
#include "controllers/fanuc0i/core/Fanuc0iPrgEditor.h"

class CFanuc0iPrgCtrl;
class CFanucTipCtrl;

class CFanuc0iPagePrg : public CFanuc0iScreenPage, private IFanuc0iPrgEditorHost {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8101;
    CFanuc0iPagePrg(IFanuc0iScreen& screen, QWidget* parent);

    CFanuc0iPrgCtrl& ProgramText() { return *m_text; }
    CFanucTipCtrl& Tip() { return *m_tip; }
    void LayoutPage(int x, int y, int width, int height) override;
    void ApplyLayout();
    void Refresh() override;
    void UpdateTitle() override;
    int UpdateSoftKeys() override;
    void ResetScreen() override;
    // The tip line: a G code being typed wins over the code of the cursor word.
    void ShowTip(int code, bool syntaxForm);

private:
    // IFanuc0iPrgEditorHost.
    std::string ProgramPath() const override;
    std::string KeyInText() const override { return CFanuc0iScreenPage::KeyInText(); }
    bool SequenceNumbersOn() const override;
    void ShowPrompt(int index) override { Screen().ShowPromptText(index); }
    void PostSearchAlarm() override;
    void Warn(const std::string& text) override;

    CFanuc0iPrgCtrl* m_text;
    CFanucTipCtrl* m_tip;
};
