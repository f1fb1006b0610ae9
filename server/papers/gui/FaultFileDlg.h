#pragma once
// The library of fault files students returned: one template folder's files or all of them,
// deleting files and removing emptied template folders. Command 32901 of the main menu.
#include "server/grading/ResultListExport.h"
#include "server/papers/FaultFiles.h"

#include <QDialog>

#include <functional>

class CServerDoc;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class CFaultUploadedFile : public QDialog {
public:
    CFaultUploadedFile(std::string examFolder, QWidget* parent = nullptr);

    void FillTemplateCombo();
    // Rebuilds the list for the drop-down's entry.
    void OnSelchangeTemplate();
    void OnRefresh() { OnSelchangeTemplate(); }
    void OnDeleteFile();
    void OnDeleteTemplateFolder();
    // The list's rows as a workbook, text table or web page; a file that cannot be written is told.
    void OnExportScores();
    // The export's file, title, author and remark; false when cancelled. The export's save dialog unless replaced.
    std::function<bool(std::string&, grading::ExportFields&)> m_askExport;
    // Opens the written file; the desktop's viewer unless replaced.
    std::function<void(const std::string&)> m_openExported;

    QComboBox* Combo() const { return m_combo; }
    QTreeWidget* List() const { return m_list; }
    QLabel* TemplateLabel() const { return m_text; }
    const std::vector<FaultFileRow>& Rows() const { return m_rows; }

private:
    std::string m_examFolder;
    std::vector<FaultTemplateFolder> m_folders;  // the drop-down's folders, the All entry last
    std::vector<FaultFileRow> m_rows;
    QComboBox* m_combo = nullptr;
    QLabel* m_text = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_removeFolder = nullptr;
    QPushButton* m_export = nullptr;
};

// The teacher's fault templates: listed with text and size, sent as a fault exercise to chosen
// students, deleted. Command 32772 of the main menu.
class CFaultTempLibDialog : public QDialog {
public:
    CFaultTempLibDialog(CServerDoc& document, std::string examFolder, int language, QWidget* parent = nullptr);

    void OnUpdateList();
    void OnSendTemplate();
    void OnDeleteTemplate();
    // Chooses the students (g_SelectedUserNames); false when cancelled. The selection dialog unless replaced.
    std::function<bool(QWidget*)> m_selector;

    QTreeWidget* List() const { return m_list; }
    QComboBox* Students() const { return m_students; }

private:
    CServerDoc& m_document;
    std::string m_examFolder;
    int m_language;
    QTreeWidget* m_list = nullptr;
    // The all-students text and every registered user's full name; sending goes by the selection.
    QComboBox* m_students = nullptr;
};

// Commands 32901 (returned fault files) and 32772 (fault templates) of the main menu.
void RegisterFaultFileCommands(CServerDoc& document, QWidget* parent);
