#pragma once
// The small windows of a fault exercise around its files: the student's upload form, the
// teacher's description form for a template, the list of the students' uploaded fault files, the
// list of the templates the server holds, and the student's fault hint window (counts only).
#include "lab/core/FaultFileLists.h"
#include "lab/view/gui/LabFaultHint.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// Texts of the dialogs: section FAULTFILEUPLOAD of the main language file.
QString FaultUploadText(const char* key);
// Room a list cell leaves around its text.
constexpr int kCellMargin = 16;
// A read-only list with full-row single selection and the columns (title, width in pixels; wider
// when the title needs it).
QTableWidget* MakeFaultList(QWidget* parent, const std::vector<std::pair<QString, int>>& columns);
// Widens the columns whose header or cells do not fit; never narrows one.
void FitFaultListColumns(QTableWidget* list);

class CFaultClientFileUploadDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFaultClientFileUploadDlg(QWidget* parent = nullptr);
    // Reads the fields back and ends with OK; nothing is checked.
    void OnOK();
    QLineEdit* NameEdit() const { return m_edits[0]; }
    QComboBox* GenderCombo() const { return m_gender; }
    std::string GetStudentName() const { return m_values[0]; }
    std::string GetStudentNo() const { return m_values[1]; }
    std::string GetTestNo() const { return m_values[2]; }
    std::string GetUnit() const { return m_values[3]; }
    std::string GetGender() const { return m_genderText; }

private:
    QComboBox* m_gender = nullptr;
    std::array<QLineEdit*, 4> m_edits{};
    std::array<std::string, 4> m_values;
    std::string m_genderText;
};

class CFaultTempFileUploadDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFaultTempFileUploadDlg(QWidget* parent = nullptr);
    void SetDescription(const std::string& text);
    std::string GetDescription() const { return m_description; }
    QLineEdit* Edit() const { return m_edit; }
    void OnOK();

private:
    QLineEdit* m_edit = nullptr;
    std::string m_description;
};

class CFaultFileDlg : public QDialog {
    Q_OBJECT
public:
    // The template folders under the root (the server's fault-file folder by default).
    explicit CFaultFileDlg(QWidget* parent = nullptr, std::string root = GetFaultFileRoot());
    void SelectTemplate(int index);
    // The path of the selected row (empty without one), then OK.
    void OnOpen();
    std::string GetPath() const { return m_result; }
    QComboBox* TemplateCombo() const { return m_combo; }
    QTableWidget* FileList() const { return m_list; }
    QString DescriptionText() const;

private:
    std::string m_root;
    std::vector<tag_FaultTemplateFolder> m_folders;
    std::vector<std::string> m_paths;
    std::string m_result;
    QComboBox* m_combo = nullptr;
    QTableWidget* m_list = nullptr;
    QLabel* m_description = nullptr;
};

class CFaultTemplateDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFaultTemplateDlg(QWidget* parent = nullptr, std::string folder = GetFaultTemplateRoot());
    void ListTemplates();
    QTableWidget* List() const { return m_list; }

private:
    std::string m_folder;
    QTableWidget* m_list = nullptr;
};

// The program's one hint window; it installs itself as the lab's fault hint while it exists.
class CFaultInfoClient : public QDialog, public CLabFaultHint {
    Q_OBJECT
public:
    explicit CFaultInfoClient(QWidget* parent = nullptr);
    ~CFaultInfoClient() override;
    // Faulty devices, faulty wires, wrong-signal terminals, wrong parameters: only stored.
    void SetCounts(int devices, int wires, int terminals, int params) override;
    // The window shows no fault texts.
    void AddFaultText(int index, const std::string& text) {}
    void Refresh();
    void ShowAndRefresh() override;
    // The counts as the edits show them: devices, wires, parameters, terminals.
    std::array<QString, 4> ShownCounts() const;

private:
    std::array<int, 4> m_counts{};
    std::array<QLineEdit*, 4> m_edits{};
};
