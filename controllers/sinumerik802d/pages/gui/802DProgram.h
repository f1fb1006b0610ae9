#pragma once
// The page of the 802D PROGRAM area: the program editor and its search, switched by one level
// that decides the soft-key labels and where the keys go (0 editing, 1..7 the cycle menus, 8
// simulation, 9 search, 10 a cycle form). Levels 1..7 choose a cycle whose form opens at level 10;
// confirming it inserts the call at the editor's cursor and writes the program.
#include "controllers/sinumerik802d/Area802DPage.h"

class C802DCycleEditor;
class C802DPrgEditorDlg;
class C802DPrgSchInPrgDlg;
class CSIEMENS802DCRTDlg;

class C802DProgram : public C802DAreaPage {
public:
    explicit C802DProgram(CSIEMENS802DCRTDlg& screen);

    void KeyUp() override;
    void KeyDown() override;
    void KeyLeft() override;
    void KeyRight() override;
    void KeyPageUp() override;
    void KeyPageDown() override;
    void KeySelect() override;
    void KeyInput() override;
    void KeyDelete() override;
    void KeyBackspace() override;
    void KeyChar(int ch) override;
    void VerticalSoftKey(int n) override;
    void HorizontalSoftKey(int n) override;
    void RefreshPage() override { Refresh(); }
    void ResetPage() override { m_level = 0; }
    void LayoutPage() override;
    void LoadTexts() override;
    void SetProgramName(const std::string& name) override;
    void ResetProgramCursor() override;

    void Refresh();
    void UpdateSoftKeys();
    int Level() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    C802DPrgEditorDlg* Editor() const { return m_editor; }
    C802DPrgSchInPrgDlg* Search() const { return m_search; }
    C802DCycleEditor* CycleEditor() const { return m_cycle; }

private:
    // Levels 0..7, the editor under every cycle menu: it takes the cursor and editing keys, so
    // nothing typed after a form has been inserted goes nowhere.
    bool EditorKeys() const { return m_level >= 0 && m_level <= 7; }
    void CycleMenuKey(int n);
    void OpenCycle(int id);
    void CloseCycle(bool confirm);
    void CycleMenuLabels();

    CSIEMENS802DCRTDlg& m_screen;
    C802DPrgEditorDlg* m_editor = nullptr;
    C802DPrgSchInPrgDlg* m_search = nullptr;
    C802DCycleEditor* m_cycle = nullptr;
    int m_level = 0;
};
