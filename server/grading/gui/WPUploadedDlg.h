#pragma once
// The uploaded-workpiece library (160): every ".wpi" of the exam folder's Workpiece library with
// its record, the selected one as text and in 3-D, viewing and correcting a workpiece's results,
// deleting, copying out and in, marking the standard workpiece of a kind, search, sorting and the
// score bands, in the layouts of the two grading modes.
#include "server/grading/ResultListExport.h"
#include "server/grading/WorkpieceGrading.h"
#include "server/grading/WorkpieceLibrary.h"

#include <QDialog>

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

class COpenGLWin2D;
class CServerDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class CWPUploadedDlg : public QDialog {
public:
    CWPUploadedDlg(CServerDoc* document, const std::string& examFolder, QWidget* parent = nullptr);

    void RefreshList();
    void OnSearch();
    void OnColumnClick(int column);
    void OnSelectionChanged();
    void OnViewInfo();
    void OnDelete();
    void OnDeleteAll();
    void OnExportWorkpiece();
    void OnImportWorkpiece();
    void OnSetStandardWorkpiece();
    void OnAnalyse();
    void OnExportScores();
    void SetGradingMode(int mode);
    void UpdateRows();
    void FillStandardLists();

    // Grading: every listed workpiece in the current mode, with the total score as full mark.
    void OnAutoGrade();
    void OnGradingStandard();
    bool LoadGradingStandards(const std::string& milling, const std::string& turning, bool namesArePaths);
    // Each returns the count of workpieces left ungraded for want of a standard of their kind;
    // those and the ones that cannot be graded say why in their rows, a graded one is marked. The
    // run works behind a progress box; at Cancel the workpieces not yet graded, and the one being
    // graded, keep what they had.
    int GradeAllByStandardWorkpiece();
    int GradeAllByDimensions();
    // The web exam's grading, without the window.
    void GradeWorkpiece(const std::string& pattern, const std::string& name, const std::string& millingStandard,
                        const std::string& turningStandard, std::string& result);
    // 0: the turning list, anything else the milling list.
    void ClearMeasurements(int list);
    const grading::GradingStandards& Standards() const { return m_standards; }
    grading::GradingSettings Settings() const;

    QTreeWidget* List() const { return m_list; }
    QWidget* Control(int id) const;
    COpenGLWin2D* View() const { return m_view; }
    int LaidOutMode() const { return m_laidOut; }
    const std::vector<grading::WorkpieceRow>& Rows() const { return m_rows; }
    const std::string& Folder() const { return m_folder; }
    // The sort column and direction, kept for the life of the program.
    static int& SortColumn();
    static bool& SortAscending();

protected:
    // The display dialog on a loaded workpiece; true, with the values in the workpiece, on OK.
    virtual bool RunDisplay(CWPBaseInfor& workpiece, int mode);
    virtual bool RunSearch(grading::SearchCriteria& criteria);
    virtual void RunAnalysis(const std::array<int, 10>& counts);
    virtual std::string AskSavePath();
    virtual std::string AskOpenPath();
    virtual bool AskExport(std::string& path, grading::ExportFields& fields);
    virtual void OpenExported(const std::string& path);
    // The settings of mode 0 (points per percent) and of mode 1 (the standard editor); true on OK.
    virtual bool RunDeductionSettings(std::array<double, 4>& scales, int fullMark);
    virtual bool RunStandardEditor(const std::string& examinee);

private:
    void Show(std::vector<grading::WorkpieceRow> rows);
    // Rows of a fill or a search, in the layout of the mode shown.
    void ShowListed(std::vector<grading::WorkpieceRow> rows);
    void ShowRow(int row);
    void Sort();
    int Selected() const;
    // The selected row's file, checked against its record; -1 after the message.
    int SelectedWithFile(const char* noSelection);
    std::array<std::string, 2> StandardFiles() const;
    std::array<std::string, 2> DimensionStandards() const;
    // Writes the document's settings after a grading setting changed; a failure is told.
    void KeepSettings();
    // Grades a copy of each listed row in turn on a worker with the progress box; a copy graded
    // to its end (grade true) takes its row's place. False when cancelled.
    using RowGrader = std::function<bool(grading::WorkpieceRow& row, const std::atomic<bool>& stop)>;
    bool GradeRows(const RowGrader& grade);

    CServerDoc* m_document;
    std::string m_folder;
    std::vector<grading::WorkpieceRow> m_rows;  // in list order
    QTreeWidget* m_list = nullptr;
    COpenGLWin2D* m_view = nullptr;
    CWPBaseInfor m_shown;  // the workpiece in the view
    QLabel* m_text = nullptr;
    QPushButton* m_standard = nullptr;
    QRadioButton *m_byWorkpiece = nullptr, *m_byDimensions = nullptr;
    QComboBox *m_milling = nullptr, *m_turning = nullptr;
    QLabel *m_millingLabel = nullptr, *m_turningLabel = nullptr, *m_modeGroupText = nullptr;
    QLineEdit* m_total = nullptr;
    int m_laidOut = 0;
    int m_current = 0;
    grading::GradingStandards m_standards;
};

// Command 32795, and the web exam's grading through the library.
void RegisterWorkpieceLibraryCommand(CServerDoc& document, QWidget* parent);
void RegisterWorkpieceGrading();
