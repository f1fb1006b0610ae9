#pragma once
// The program area of the SINUMERIK 802S/802C screen: the program directory (new, copy, delete,
// rename, select, open, NC memory), the cycle directory, and the editor with its cycle forms, block
// marking, search and insert list. The programs and their files belong to the controller state;
// the text edited is the global program buffer, written back to the program's file after every
// change, so that the next AUTO or NC START runs what the student typed.
#include "controllers/sinumerik802s/SinumerikAreaPage.h"
#include "controllers/sinumerik802s/dialogs/C802SCycleEditor.h"
#include "controllers/sinumerik802s/dialogs/C802SProgramLists.h"

#include <array>
#include <functional>
#include <string>

class CColorStaticST;
class CSIEMENS802SEdit;
class CSIEMENS802SPrgRichEdit;
class QWidget;

class CSIEMENS802SPRGPage : public CSinumerikAreaPage {
public:
    enum Screen : int {
        kList = 0,
        kCycleList = 1,
        kCycleForm = 2,
        kNoScreen = 3,
        kEditor = 4,
        kNewName = 5,
        kCopyName = 6,
        kDeleteConfirm = 7,
        kMarking = 8,
        kSearch = 9,
        kRenameName = 10,
        kMemory = 11,
        kInsertList = 12
    };
    static constexpr int kEditorId = 6231;

    explicit CSIEMENS802SPRGPage(CSIEMENS802SCRTDlg& window);
    ~CSIEMENS802SPRGPage() override;

    void CreateControls() override;
    void LayoutControls() override;
    void SetActive(int active) override;
    void Refresh() override { ShowPage(); }
    void UpdateSoftKeys() override;
    void Reset() override;  // screen 0, first soft-key row
    void OnSoftKey(int key) override;
    void CursorUp() override;
    void CursorDown() override;
    void CursorLeft() override;
    void CursorRight() override;
    void Delete() override;
    void TypeChar(char c) override;
    void Input() override;
    void Extend() override;
    void Recall() override;
    void VerticalMenu() override;

    void ShowPage();
    // The panel's program-name field shows a name that is not empty.
    void SetProgramName(const std::string& name);
    void ShowProgramName(const std::string& name) override { SetProgramName(name); }
    void ResetProgramCursor() override;
    // Told the file of the selected program when the directory deletes it: the application's NC
    // file, its caption and its save are then no longer that program.
    static void SetSelectedProgramDeletedSink(std::function<void(const std::string& file)> sink);

    C802SPrgListDlg& ProgramList() { return m_list; }
    C802SCycleListDlg& CycleList() { return m_cycleList; }
    C802SCycleEditor& CycleEditor() { return m_cycleEditor; }
    C802SPrgInsertDlg& InsertList() { return m_insert; }
    C802SPrgSearchDlg& Search() { return m_search; }
    CSIEMENS802SPrgRichEdit* Editor() const { return m_editor; }
    CSIEMENS802SEdit* NameInput() const { return m_nameInput; }
    CColorStaticST* NameTitle() const { return m_nameTitle; }
    CColorStaticST* NamePrompt() const { return m_namePrompt; }

    int m_nActive = 1;
    int m_bSecondRow = 0;
    int m_nScreen = kList;

private:
    bool Visible() const;
    bool Running() const;
    void Indicators(int recall, int cont);
    void Changed(int templateId);
    void HideAll();
    void MoveVertically(bool up);
    void MoveSideways(bool left);
    void SetCaptions(const std::array<std::string, 5>& captions);

    void ListSoftKey(int key);
    void EditorSoftKey(int key);
    void MarkingSoftKey(int key);
    void SearchSoftKey(int key);
    void NameScreenOk();
    void NewProgramOk();
    void CopyOk();
    void RenameOk();
    void DeleteOk();
    void ForgetDeletedProgram(const std::string& file);
    void InsertFromList();
    void OpenCycleForm(int code);
    void CloseCycleForm(bool insert);

    // Selects the list entry and loads its file into the program buffer; false with the error shown.
    bool SelectAndLoad(int index);
    void SaveProgram();
    void SaveAndResetEditor();
    // The name and type cells of the list's selected row.
    void SelectedNameType(std::string& name, std::string& type) const;
    void ReportFailure(const std::string& message);
    void RedrawEditor();

    CSIEMENS802SCRTDlg& m_window;
    C802SPrgListDlg m_list;
    C802SCycleListDlg m_cycleList;
    C802SCycleEditor m_cycleEditor;
    C802SPrgInsertDlg m_insert;
    C802SPrgSearchDlg m_search;

    CSIEMENS802SPrgRichEdit* m_editor = nullptr;
    CColorStaticST* m_nameTitle = nullptr;
    CColorStaticST* m_namePrompt = nullptr;
    CSIEMENS802SEdit* m_nameInput = nullptr;
    CColorStaticST* m_memoryBackground = nullptr;
    CColorStaticST* m_memoryTitle = nullptr;
    std::array<CColorStaticST*, 3> m_memoryLabels{};
    std::array<CColorStaticST*, 3> m_memoryValues{};

    // The file the buffer was loaded from; edits are written there only.
    std::string m_strEditedPath;
    // A failed write is told once and tried again at the next edit.
    bool m_bSaveFailed = false;
};
