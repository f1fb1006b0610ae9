#pragma once
// The DGNOS screen of the SYSTEM function key: the diagnosis entries eight a page in five
// columns (number, name, ":", value), the cursor on the value; read only.
#include "controllers/fanuc0i/core/Fanuc0iDiagnosis.h"

#include <QWidget>

#include <functional>
#include <string>

class CSkinListCtrl;

class CFanuc0iPageDGNOSCommon : public QWidget {
    Q_OBJECT
public:
    struct Host {
        std::function<void(const std::string&)> setTitle;
        std::function<void()> returnToGroup;  // the leftmost key: the group's top level
    };
    CFanuc0iPageDGNOSCommon(Host host, QWidget* parent);

    CSkinListCtrl& List() { return *m_list; }
    const fanuc0i::DiagnosisPaging& Paging() const { return m_paging; }
    void SetPageFont(const QFont& font);
    void FillList();
    void UpdateTitle();
    void Show() { UpdateTitle(); }
    void OnCursorUp();
    void OnCursorDown();
    void PrevPage();
    void NextPage();
    void OnCursorLeft() { FillList(); }
    void OnCursorRight() { FillList(); }
    void OnSoftKeyReturn() { m_host.returnToGroup(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Host m_host;
    CSkinListCtrl* m_list;
    fanuc0i::DiagnosisPaging m_paging;
};
