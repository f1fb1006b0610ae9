#pragma once
// The frame the exam list dialogs share: the batch box with its add and delete buttons, the
// editable list with its row buttons (add, delete, export, import, preview, print), OK and
// Cancel, and the engine they are routed to. The derived dialogs add their filters, choices and
// the entry of a row.
#include "platform/gui/MessageWindow.h"
#include "server/admin/gui/TestClassesCommon.h"
#include "ui/ComboListCtrl.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QVBoxLayout;

class CExamListDlg : public kt::MessageWindow<QDialog> {
public:
    // The language keys of the frame's captions, all of one section.
    struct Captions {
        const char* section;
        const char* batchBox;
        const char* addBatch;
        const char* deleteBatch;
        const char* listBox;
        const char* addRow;
        const char* deleteRow;
        const char* exportRows;
        const char* importRows;
        const char* preview;
        const char* print;
    };
    CExamListDlg(QWidget* parent, const Captions& captions, int listId, int keyColumn);

    CTestClassesCommon& Engine() { return m_engine; }
    CComboListCtrl* List() const { return m_list; }
    QComboBox* Batches() const { return m_batches; }
    QPushButton* DeleteRowButton() const { return m_deleteRow; }
    // Export, import, preview and print.
    QPushButton* ToolButton(int index) const { return m_tools[size_t(index)]; }
    // The list's click at a point of its client area.
    void OnListClick(QPoint point);

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    // The choices of a choice column; none unless a dialog has choice columns.
    virtual void FillChoices(int column, ChoiceList& choices) { choices.clear(); }
    virtual void OnAddRow() = 0;
    // The batch into a workbook and a sheet back, with the section's OpenExportDlg or
    // OpenImportDlg heading the file dialog's filter and the column captions.
    virtual void OnExport();
    virtual void OnImport();
    virtual void OnPreview() {}
    virtual void OnPrint() {}
    std::vector<std::string> m_headers;
    // The job's preview as a window of this dialog: a modal dialog blocks every other window.
    void ShowPreview(class CPrinterJob& job);
    // True while the window with the keyboard focus starts inside the list (choices are offered
    // only then).
    bool FocusInList() const;
    // Sets the engine up on the schema's database and loads it; the filters may be absent. The
    // frame's OK and Cancel close the layout.
    void Start(int schemaIndex, QComboBox* occupations, QComboBox* levels, const int* widths);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QVBoxLayout* m_layout = nullptr;
    const char* m_section;

private:
    CTestClassesCommon m_engine;
    CComboListCtrl* m_list = nullptr;
    QComboBox* m_batches = nullptr;
    QPushButton* m_deleteRow = nullptr;
    QPushButton* m_addRow = nullptr;
    std::array<QPushButton*, 4> m_tools{};
    int m_keyColumn;
};
