#pragma once
// The PMC I/O module screen (EDIT, "+", MODULE): the module assignments nine a page under their
// column titles, the cursor cell, and the "GROUP.BASE.SLOT.NAME=" prompt line.
#include "controllers/fanuc0i/pmc/PmcIoModules.h"

#include <QWidget>

#include <functional>
#include <string>

class CSkinListCtrl;
class CColorStaticST;

class CFanuc0iPagePLCIO : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8991;

    struct Host {
        // The SYSTEM group's key-in line: read, then cleared.
        std::function<std::string()> takeKeyIn;
    };
    CFanuc0iPagePLCIO(Host host, QWidget* parent);

    // The program folder's "fanuc0im/pmc_param/pmc_io.ini", from the page of Y000.
    void OnInitDialog(const std::string& path = {});
    void SetPageFont(const QFont& font);
    void FillList();
    void OnPageUp();
    void OnPageDown();
    void MoveRowUp();
    void MoveRowDown();
    void OnInputModule();
    void OnSearch();

    fanuc0i::CPmcIoModules& Modules() { return m_modules; }
    CSkinListCtrl& List() { return *m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Host m_host;
    fanuc0i::CPmcIoModules m_modules;
    CSkinListCtrl* m_list;
    CColorStaticST* m_prompt;
};
