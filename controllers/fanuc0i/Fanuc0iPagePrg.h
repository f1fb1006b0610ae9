#pragma once
// The PROG page of the FANUC 0i T unit: the program text of the program buffer with its G-code tip
// line, and the key-in line. What its keys mean follows the mode group (MEM 1, 16, 17; MDI 7,
// 13-15; EDIT 25; the others), each group with its own state of soft keys, view, title and lit
// key, kept across mode changes until PROG resets them. The library, MDI, check and block views
// come with their pages: their states show an empty page until then.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "controllers/fanuc0i/core/Fanuc0iMdiProgram.h"
#include "controllers/fanuc0i/core/Fanuc0iPrgEdit.h"
#include "controllers/fanuc0i/core/Fanuc0iPrgEditor.h"
#include "state/StateParams.h"

#include <functional>
#include <memory>

class CFanuc0iBlockPage;
class CFanuc0iCheckPage;
class CFanuc0iLibPage;
class CFanuc0iMdiPage;
class CFanuc0iPrgCtrl;
class CFanuc0iPrgPage;
class CFanucTipCtrl;

class CFanuc0iPagePrg : public CFanuc0iScreenPage,
                        private IFanuc0iPrgEditorHost,
                        private IFanuc0iLibraryHost,
                        private IFanuc0iPrgEditHost {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8101;
    CFanuc0iPagePrg(IFanuc0iScreen& screen, QWidget* parent);

    CFanuc0iPrgCtrl& ProgramText() { return *m_text; }
    CFanuc0iCheckPage& CheckView() { return *m_check; }
    CFanuc0iBlockPage& BlockView() { return *m_block; }
    // The program library (null without a controller state) and its directory view.
    CFanuc0iLibrary* Library() { return m_library.get(); }
    CFanuc0iLibPage& Directory() { return *m_lib; }
    CFanucTipCtrl& Tip() { return *m_tip; }
    CFanuc0iPrgPage& ProgramView() { return *m_prgPage; }
    // The MDI program and its view (the MDI soft key in MDI mode).
    CFanuc0iMdiProgram& MdiProgram() { return m_mdiProgram; }
    CFanuc0iMdiPage& MdiPage() { return *m_mdiPage; }
    std::string MdiProgramText() const override { return m_mdiProgram.Text(); }
    // The run is at this MDI line; the modal fields follow the point played.
    void ShowMdiLine(int line);
    void ResetMdiProgram();
    void LayoutPage(int x, int y, int width, int height) override;
    void ApplyLayout();
    void Refresh() override;
    void UpdateTitle() override;
    int UpdateSoftKeys() override;
    void ResetScreen() override { ResetModeStates(); }
    void ResetModeStates();
    // The EDIT menus (READ, PUNCH, COPY, MOVE, CHANGE and the directory).
    CFanuc0iPagePrgEdit& EditMenus() { return m_edit; }
    bool IsReadPending() const override { return m_edit.IsReadPending(); }
    // The file dialogs of READ and PUNCH (save), for tests: true and the path, or false.
    using FileChooser = std::function<bool(bool save, std::string& path)>;
    static void SetFileChooser(FileChooser chooser);
    enum class Group { Mem, Mdi, Edit, Other };
    static Group GroupOf(int mode);
    int State(Group group) const;
    // The MEM check view shows relative coordinates.
    bool CheckViewRelative() const;

    // Keys.
    void TypeChar(char c) override;
    void Cancel() override;
    void Input() override;
    void Alter() override;
    void Delete() override;
    void InsertMdi() override;
    void InsertEdit(const std::string& text) override;
    void PageUp() override { PageKey(true); }
    void PageDown() override { PageKey(false); }
    void CursorLeft() override { CursorKey(0); }
    void CursorRight() override { CursorKey(1); }
    void CursorUp() override { CursorKey(2); }
    void CursorDown() override { CursorKey(3); }
    void SoftKey(int n) override;
    void ReturnKey() override;
    void NextMenuKey() override;
    void ClearKeyIn() override { CFanuc0iScreenPage::ClearKeyIn(); }
    // The key-in line (for the page and its program editor alike).
    std::string KeyInText() const override { return CFanuc0iScreenPage::KeyInText(); }
    // The tip line: a G code being typed wins over the code of the cursor word.
    void ShowTip(int code, bool syntaxForm);
    // The selected program becomes the work file and the buffer's text; with none selected both
    // are emptied (another controller's were in place).
    void TakeSelectedProgram();

private:
    // IFanuc0iPrgEditorHost.
    std::string ProgramPath() const override;
    bool SequenceNumbersOn() const override;
    void ShowPrompt(int index) override { Screen().ShowPromptText(index); }
    void PostSearchAlarm() override;
    void Warn(const std::string& text) override;
    // IFanuc0iLibraryHost.
    void RaiseAlarm(int number) override;
    void Report(int kind, const std::string& text, bool box) override;
    void ProgramChanged() override;
    // IFanuc0iPrgEditHost.
    void SetKeyInText(const std::string& text) override;
    void Inform(const std::string& text) override;
    bool ChooseFile(bool save, std::string& path) override;
    bool ProgramProtected() const override;
    int ListMode() const override;
    void SetListMode(int mode) override;
    void DirectoryPage(bool up) override;
    bool DirectoryShown() const override;
    void RefreshAlarmCell() override { Screen().RefreshAlarmCell(); }
    // After an EDIT key: the views, captions and the program shown again.
    void EditKeyDone();
    // The copy or move confirmation into the tip line, kept there until the next key.
    void ShowConfirmText();
    void UpdateLibraryEntry();

    Group CurrentGroup() const;
    bool MdiViewShown() const { return CurrentGroup() == Group::Mdi && m_mdiState == 1; }
    // A key of the MDI view; false when the view is not shown.
    bool MdiKey(const std::function<void()>& key);
    // The whole key-in as a program word: "FORMAT ERROR" when it fails, the prompt cleared when not.
    bool CheckKeyIn();
    bool TextViewShown() const;
    // The current or next block: MEM and MDI states 2 and 3, the other modes' 1 and 2.
    bool BlockViewShown() const;
    void PageKey(bool up);
    void CursorKey(int which);
    void EditAtCursor(void (CFanuc0iPrgEditor::*edit)(), bool clear);
    // Repaints the program and the sequence-number cell of the title line.
    void CursorMoved();

    CFanuc0iPrgPage* m_prgPage;
    CFanuc0iPrgCtrl* m_text;
    CFanucTipCtrl* m_tip;
    std::unique_ptr<CFanuc0iLibrary> m_library;
    // Without a controller state the directory shows an empty library of its own.
    std::unique_ptr<CStateParams> m_noState;
    std::unique_ptr<CFanuc0iLibrary> m_noLibrary;
    CFanuc0iLibPage* m_lib;
    CFanuc0iMdiProgram m_mdiProgram;
    CFanuc0iMdiPage* m_mdiPage;
    CFanuc0iPagePrgEdit m_edit;
    CFanuc0iCheckPage* m_check;
    CFanuc0iBlockPage* m_block;
    int m_memState = 0, m_mdiState = 0, m_otherState = 0;
};
