#pragma once
// The transfer dialog of answered papers (".ans") and uploaded workpieces (".wpi"): one row per
// file of the working folder with the examinee data of its header; the selected files are copied
// into a folder of the user's choice or deleted. Each row keeps the path of its file, so COPY and
// Del act on exactly the files whose rows are selected.
#include "sharedlib/core/LumoExport.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// Shows the dialog modally on the library's two working folders.
LUMO_EXPORT void TransferKTCNCAnsweredPaper();

class LUMO_API TransferAnsweredPaperDlg : public QDialog {
public:
    enum Mode { AnsweredPapers = 0, UploadedWorkpieces = 1 };
    enum ControlId { IdCopy = 1, IdCancel = 2, IdTarget = 1029, IdBrowse = 1113, IdList = 1127,
        IdPapers = 1129, IdWorkpieces = 1130, IdDelete = 1132 };

    explicit TransferAnsweredPaperDlg(QWidget* parent = nullptr);

    std::string m_strAnsweredPaperDir;
    std::string m_strUploadedWPDir;

    // Takes the captions and fills the list of answered papers (what opening the dialog does).
    void InitDialog();
    void SetMode(int mode);  // and refills the list
    int Mode() const { return m_mode; }
    void FillList();
    // Folder paths are in the file system's encoding.
    void SetTargetFolder(const std::string& folder);
    std::string TargetFolder() const;

    // The files of the selected rows, in list order.
    std::vector<std::string> SelectedFiles() const;
    // Copies the selected files into the target folder (replacing files of the same name); says
    // which could not be copied. Returns the number copied.
    int CopySelected();
    // Asks, then deletes the selected files and refills the list; says which could not be
    // deleted. Returns the number deleted.
    int DeleteSelected();

    QTreeWidget* List() const { return m_list; }
    QWidget* Control(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnBrowse();
    void AddPaperRows(const std::string& sec, const std::string& min);
    void AddWorkpieceRows();

    int m_mode = AnsweredPapers;
    bool m_initialised = false;
    QRadioButton* m_papers;
    QRadioButton* m_workpieces;
    QTreeWidget* m_list;
    QLineEdit* m_target;
    QPushButton* m_browse;
    QPushButton* m_copy;
    QPushButton* m_delete;
    QPushButton* m_cancel;
};
