#pragma once
// The bar at the left of the model-view frame, in one of six modes: the part list of a model
// (0 info model: shown and transparent check boxes), the part and connection lists of the
// assembly exercises (1 assembly, 2 disassembly: mounted and transparent check boxes, free
// connector counts), or documentation lists (3 measurement standards with their procedures,
// 4 pneumatic, 5 hydraulic components). The lists' clicks and menus drive the model-view
// document; a click on a documentation entry sends 6025 (entry list) or 6026 (procedure list)
// with the row, or -1 below the rows, to the bar's owner (the frame), which opens the page.
#include "models3d/ConnectionCountBar.h"
#include "ui/SizingControlBar.h"

#include <string>
#include <vector>

class CAssemblyBase;
class CAssemblyPart;
class CMacViewChildFrameList;
class CMacViewDoc;
class ModelPart;
class QTableWidget;

class CMacViewChildFrameDlgBar : public CSizingControlBar, public CConnectionCountBar {
    Q_OBJECT
public:
    enum BarMode : int { InfoModel = 0, Assembly = 1, Disassembly = 2, MeasureStandards = 3, Pneumatic = 4, Hydraulic = 5 };
    static constexpr int IDC_PART_LIST = 2000;
    static constexpr int IDC_CONNECTION_LIST = 2001;
    static constexpr int IDC_ENTRY_LIST = 2002;
    static constexpr int IDC_PROCEDURE_LIST = 2003;
    static constexpr unsigned WM_ENTRY_PAGE = 6025;
    static constexpr unsigned WM_PROCEDURE_PAGE = 6026;

    explicit CMacViewChildFrameDlgBar(QWidget* parent = nullptr);
    ~CMacViewChildFrameDlgBar() override;

    // The document the lists drive (not owned); the bar then hears of freed connectors.
    void SetDocument(CMacViewDoc* document);
    // Where 6025 and 6026 go (null: the bar's parent).
    void SetOwnerWindow(QObject* owner) { m_owner = owner; }

    void SetBarMode(int mode);
    int GetBarMode() const { return m_mode; }
    // After a language switch: the model lists get the new column titles and the names of the new
    // language, and keep their rows and ticks; the documentation lists are read again.
    void RetitleLists();
    bool IsLoaded() const { return m_loaded; }
    void FillInfoList(const std::vector<ModelPart>& parts);
    void FillAssemblyLists(const std::vector<std::unique_ptr<CAssemblyPart>>& parts,
                           const std::vector<std::unique_ptr<CAssemblyBase>>& connections);
    void ClearPartLists();
    void MarkPartRemoved(const CAssemblyPart* part);
    void AdjustConnectionCount(const std::string& connectionId, int delta) override;

    // The messages of the lists (public: the bar's logic).
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    void OnBulkAction(int action);
    void OnCellClick(int column, int row);
    void OnPartAction(CMacViewChildFrameList* list, int row);
    void OnConnectionEntry(int entryId, int row);
    // A click at the point (in the list's viewport) of the entry list (procedures false) or the
    // procedure list.
    void OnEntryClick(bool procedures, QPoint point);

    CMacViewChildFrameList* PartList() const { return m_partList; }
    CMacViewChildFrameList* ConnectionList() const { return m_connectionList; }
    QTableWidget* EntryList() const { return m_entryList; }
    QTableWidget* ProcedureList() const { return m_procedureList; }
    const std::vector<std::string>& EntryPages() const { return m_entryPages; }
    const std::vector<std::string>& ProcedurePages() const { return m_procedurePages; }

protected:
    void OnSize(int cx, int cy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutBar();
    void ShowLists(bool parts, bool entries, bool procedures);
    void FillDocumentation(int kind, QTableWidget* list, std::vector<std::string>& pages, const std::string& docFolder);
    void SetupPartLists();
    void RenameRows();
    // Info mode: the part of the row made transparent when its transparency box is ticked.
    void KeepTickedTransparency(int row);
    // The documentation folder of the current language, from the language list.
    static std::string ReadDocFolder();

    int m_mode = -1;
    int m_modeLanguage = -1;  // the language the mode's lists and headers were made in
    CMacViewChildFrameList* m_partList;
    CMacViewChildFrameList* m_connectionList;
    QTableWidget* m_entryList;
    QTableWidget* m_procedureList;
    std::vector<std::string> m_entryPages;
    std::vector<std::string> m_procedurePages;
    bool m_loaded = false;
    CMacViewDoc* m_document = nullptr;
    QObject* m_owner = nullptr;
};
