#pragma once
// The axis setting screen of the parameter set-up menu: the page set "dgnos_axis_set2" on the
// parameter grid in its diagnosis layout, number search, INPUT and soft key 5 writing the key-in
// value (both only while parameter write is 1), and a second soft-key level that leads back to
// the menu.
#include "controllers/fanuc0i/Fanuc0iDgnosHost.h"
#include "controllers/fanuc0i/StateParamData.h"
#include "controllers/fanuc0i/XMLOperateClass.h"

#include <QWidget>

class CFanuc0iPageDGNOSAxiSet : public QWidget {
    Q_OBJECT
public:
    // `backToMenu` puts the menu back to its start; `data` null reads the controller state.
    CFanuc0iPageDGNOSAxiSet(const Fanuc0iDgnosHost& host, std::function<void()> backToMenu, fanuc0i::IParamData* data, QWidget* parent);

    CXMLOperateClass& GridView() { return *m_view; }
    fanuc0i::CParamGrid& Grid() { return m_view->Grid(); }
    bool Mode() const { return m_mode; }
    void LoadItems();
    void SetPageFont(const QFont& font) { m_view->SetGridFont(font); }
    void SetColorScheme(bool light);
    void Show();
    void SetSoftKeys();
    void UpdateTitle();

    void OnCursorUp();
    void OnCursorDown();
    void OnPageUp();
    void OnPageDown();
    void OnCursorLeft();
    void OnCursorRight();
    void OnInput();
    void OnSoftKey1();
    void OnSoftKey5();
    void OnSoftKeyNext() { m_mode = !m_mode; }
    void OnSoftKeyReturn() { m_mode = false; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Write();
    const Fanuc0iDgnosHost& m_host;
    std::function<void()> m_backToMenu;
    fanuc0i::CStateParamData m_stateData;
    CXMLOperateClass* m_view;
    bool m_mode = false;
};
