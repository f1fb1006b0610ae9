#pragma once
// The PARAM screen of the SYSTEM function key: the CNC parameters of the page set "systemParams"
// on the parameter grid, group by group, the operation soft keys (number search, ON:1, OFF:0,
// INPUT; the writes only while the setting page's parameter write is 1) and the title with the
// current group.
#include "controllers/fanuc0i/StateParamData.h"
#include "controllers/fanuc0i/XMLOperateClass.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class CFanuc0iLineInputCtrl;

class CFanuc0iPageSysParam : public QWidget {
    Q_OBJECT
public:
    // What the page needs of the unit hosting it.
    struct Host {
        std::function<void(int, const std::string&)> setCaption;  // 1-5
        std::function<void(const std::string&)> setTitle;
        std::function<int()> parameterWrite;  // the setting page's item 0
    };
    CFanuc0iPageSysParam(Host host, CFanuc0iLineInputCtrl& keyIn, QWidget* parent);

    CXMLOperateClass& GridView() { return *m_view; }
    fanuc0i::CParamGrid& Grid() { return m_view->Grid(); }
    bool Operation() const { return m_operation; }
    // "systemParams" again (the device data became ready or was reloaded).
    void LoadParams();
    void SetColorScheme(bool light);
    void SetPageFont(const QFont& font);
    // SYS: the normal soft keys and the grid's cursor reset.
    void ResetCursor();
    void ShowSoftKeys();
    // Caption 1-5 of the normal set (the SYSTEM group's own: PARAM, DGNOS, "PMC", SYSTEM, OTHER4).
    static std::string NormalCaption(int n);
    void RefreshList();
    // Soft key 0 (leftmost) to 6 (rightmost); false for the leftmost outside the operation set
    // (the SYS key's work, the host's).
    bool OnSoftKey(int n);
    // PAGE UP/DOWN, LEFT, RIGHT, UP, DOWN, INPUT and ALTER (INPUT's write) of the unit.
    void OnKey(int key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Write(const std::string& text);
    Host m_host;
    CFanuc0iLineInputCtrl& m_keyIn;
    fanuc0i::CStateParamData m_data;
    CXMLOperateClass* m_view;
    bool m_operation = false;
};
