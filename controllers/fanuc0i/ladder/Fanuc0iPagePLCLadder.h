#pragma once
// The PMC menu's hidden ladder page: it owns the ladder projects' sheet on the screen (set up at
// the first layout of either unit's menu from "PLC_PROJECT/test.plc"), reads and writes numbered
// projects for the I/O PROGRAM screen, and writes the ladder screens' captions from their lists.
#include "controllers/fanuc0i/ladder/PLCEleList.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class CPLCEleImageStatic;

class CFanuc0iPagePLCLadder : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8992;
    static constexpr int kFirstCellId = 30000;

    struct Host {
        // Soft-key label n (1-5): key id, mode (0 display list, 1 edit list) and caption.
        std::function<void(int n, int keyId, int mode, const std::string& caption)> setCaption;
        std::function<void(int n)> highlightSoftKey;
    };
    // sheet: the ladder sheet the page lays out and loads; shared: the list whose function elements
    // the ladder screens share, filled at initialisation (none: only the program's function list).
    CFanuc0iPagePLCLadder(Host host, CPLCEleList& sheet, QWidget* parent, CPLCEleList* shared = nullptr);

    void OnInitDialog();
    // The sheet is laid out and loaded from test.plc once, at the first layout of either unit's
    // page, so a project read later stays until the next READ on either unit.
    void RefreshLayout();
    // False, and the sheet kept as it was, for a file that is missing or no project.
    bool ReadProject(const std::string& path);
    bool WriteProject(const std::string& path);
    void RefreshCaptions();
    void ResetState() {}

    static std::string TestProjectPath();
    // The 56 window cells on the page, in window order, made at the first layout.
    const std::vector<CPLCEleImageStatic*>& Cells() const { return m_cells; }
    int displayFlag = 1;
    int captionRow = 0;

private:
    // The sheet's window cells as child controls where the sheet placed them.
    void BuildCells();
    void RepaintCells();
    Host m_host;
    CPLCEleList& m_sheet;
    CPLCEleList* m_shared;
    bool m_laidOut = false;
    std::vector<CPLCEleImageStatic*> m_cells;
};
