#pragma once
// The axis adjustment screen of the parameter set-up pages: the eight items of
// core/Fanuc0iAxisAdjust in four columns, INPUT writing the key-in value into the items named as
// the cursor row. No menu item opens it yet.
#include "controllers/fanuc0i/Fanuc0iDgnosHost.h"
#include "controllers/fanuc0i/core/Fanuc0iAxisAdjust.h"

#include <QWidget>

class CSkinListCtrl;

class CFanuc0iPageDGNOSAxiAdj : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 30062;
    CFanuc0iPageDGNOSAxiAdj(const Fanuc0iDgnosHost& host, QWidget* parent);

    fanuc0i::CAxisAdjust& Items() { return m_items; }
    CSkinListCtrl& List() { return *m_list; }
    void SetPageFont(const QFont& font);
    void FillList();
    void OnInput();
    void SetSoftKeys();
    void UpdateTitle();
    void ReloadTexts();
    void RefreshTexts() {
        SetSoftKeys();
        ReloadTexts();
    }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const Fanuc0iDgnosHost& m_host;
    fanuc0i::CAxisAdjust m_items;
    CSkinListCtrl* m_list;
};
