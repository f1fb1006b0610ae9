#pragma once
// The page of the 802D PROGRAM area: the program editor and its search, switched by one level
// that decides the soft-key labels and where the keys go (0 editing, 1..7 the cycle menus, 8
// simulation, 9 search, 10 a cycle form). The cycle menus and forms come with their own pages;
// until then levels 1..7 keep the editor's keys where the table gives them.
#include "controllers/sinumerik802d/Area802DPage.h"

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

private:
    // Levels 0..2: the editor takes the cursor and editing keys.
    bool EditorKeys() const { return m_level >= 0 && m_level <= 2; }

    CSIEMENS802DCRTDlg& m_screen;
    C802DPrgEditorDlg* m_editor = nullptr;
    C802DPrgSchInPrgDlg* m_search = nullptr;
    int m_level = 0;
};
