#pragma once
// The PMC ladder screen of the FANUC 0i CRT units: the machine's ladder eight rows at a time with
// the black cursor cell (PMCLAD, the dynamic display) and the ladder editor (LADDER), over the
// logic of CLadderListModel. While the list mode is on it shows the functional instructions.
#include "controllers/fanuc0i/ladder/LadderListModel.h"

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CCNCListCtrl;

class CFanuc0iMPagePLCLadder : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8993;
    static constexpr int kListId = 2392;

    // What the page uses of the CRT unit hosting it.
    struct Host {
        // Soft-key label n (1-5): its caption, picture (-1 none), key id and mode.
        std::function<void(int n, const CLadderListModel::Caption&)> setCaption;
        std::function<void(int n)> highlightSoftKey;
        bool millHost = true;
        // Selected records are highlighted only while the milling unit exists and is not powered.
        std::function<bool()> highlightSelected;
        // The SYSTEM group's key-in line.
        std::function<std::string()> keyInText;
        std::function<void()> clearKeyIn;
        // The functional instructions (name, number) the list shows; unset, the program's list
        // of "fanuc0im/SelectEle.ini".
        std::function<std::vector<std::pair<std::string, int>>()> functionList;
    };

    CFanuc0iMPagePLCLadder(Host host, QWidget* parent);

    // "PLC.ini" of the program folder.
    static std::string LadderPath();
    // Loads the ladder (the program folder's file unless a path is given) and sets up the list.
    void OnInitDialog(const std::string& path = {});
    void SetDisplayMode(int mode) { m_model.displayMode = mode; }
    void Refresh();
    void UpdateSoftKeys();
    // The soft key Refresh shows pressed, 0 none.
    int HighlightedKey() const { return m_model.HighlightedKey(m_host.millHost); }
    void Layout(int x, int y, int width, int height);
    void FillFunctionList();

    void OnPageUp() { Then(&CLadderListModel::OnPageUp); }
    void OnPageDown() { Then(&CLadderListModel::OnPageDown); }
    void OnCursorLeft() { Then(&CLadderListModel::OnCursorLeft); }
    void OnCursorRight() { Then(&CLadderListModel::OnCursorRight); }
    void OnKeyUp() { Then(&CLadderListModel::OnKeyUp); }
    void OnKeyDown() { Then(&CLadderListModel::OnKeyDown); }
    void OnKeyInput();
    void OnSoftKey(int n);
    void OnSoftKeyNext() { Then(&CLadderListModel::OnSoftKeyNext); }
    void OnSoftKeyReturn() { Then(&CLadderListModel::OnSoftKeyReturn); }

    CLadderListModel& Model() { return m_model; }
    CCNCListCtrl& List() { return *m_list; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Then(void (CLadderListModel::*step)());
    void Repaint();

    Host m_host;
    CLadderListModel m_model;
    CCNCListCtrl* m_list;
};
