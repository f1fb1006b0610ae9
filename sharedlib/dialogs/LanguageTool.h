#pragma once
// The translator's tool: the texts of one section of a language file in a reference language
// beside the same texts in a target language, whose texts the user edits and saves. Languages and
// translatable files are listed in "Lang/LanTool.ini" of the data folder. Nothing is written
// before Save; leaving or switching away from unsaved edits asks first.
#include "common/IniFile.h"
#include "platform/gui/MessageWindow.h"
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/dialogs/LumoDialog.h"

#include <memory>
#include <string>

class CEditListCtrl;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

class LUMO_API CLanguageTool : public kt::MessageWindow<CLumoDialog> {
public:
    enum { IDD = 146, IDC_TREE = 1089, IDC_REFERENCE = 1090, IDC_TARGET = 1091, IDC_LIST = 1092, IDC_SAVE = 1097, IDC_EXIT = 1098 };

    CLanguageTool();
    ~CLanguageTool() override;

    // What the user does (tests drive them on a hidden dialog).
    void OnTreeSelection(QTreeWidgetItem* item);
    void OnReferenceChanged(int index);
    void OnTargetChanged(int index);
    // Writes the open editor's text into the target file (the press that ends an edit).
    void CommitEditor();
    // Writes the target file; false (reported, edits kept) when it could not be written.
    bool Save();
    // Exit and window close: asks about unsaved edits; false when the user chose Cancel.
    bool ConfirmLeave();

    int ReferenceLanguage() const { return m_nReference; }
    int TargetLanguage() const { return m_nTarget; }
    int FileIndex() const { return m_nFile; }
    const std::string& SectionName() const { return m_sectionName; }
    bool IsModified() const { return m_bModified; }
    const std::string& TargetPath() const { return m_targetPath; }
    CIniFile& TargetFile() { return *m_target; }
    CEditListCtrl* List() const { return m_list; }
    QTreeWidget* Tree() const { return m_tree; }
    // The path of file `file` in language `language` ("" when the list names none).
    std::string FilePath(int language, int file) const;

protected:
    bool OnInitDialog() override;
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void LoadTargetFile();
    void FillReference();
    void FillTarget();
    // Asks about unsaved edits before they would go; false on Cancel.
    bool AskToSave();

    CIniFile m_lanTool;
    bool m_lanToolRead = false;
    int m_nLanguages = 0;
    int m_nReference = 1;
    int m_nTarget = 2;
    int m_nFile = 0;
    int m_nSection = 0;
    std::string m_sectionName;
    std::unique_ptr<CIniFile> m_target;
    std::string m_targetPath;
    int m_nEditRow = 0;
    int m_nEditColumn = 0;
    bool m_bModified = false;
    bool m_bFirstNotify = true;
    bool m_leaving = false;
    std::string m_heads[4];
    QTreeWidget* m_tree;
    QComboBox* m_reference;
    QComboBox* m_targetCombo;
    CEditListCtrl* m_list;
};

// Runs the language-file editor.
LUMO_EXPORT void EditLanguageTool();
