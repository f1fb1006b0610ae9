#pragma once
// A report list in which some columns are edited in place: one editor window per column (digits
// field, drop-down list, list box, check box, push button) moves over the row clicked last and
// shows its cells; the next click writes them back. The user register dialog ticks its four
// permission columns with it. Cell texts are CP936.
#include <QCheckBox>
#include <QColor>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The check-box editor; its press clears the open user register dialog's edited mark.
class CNeuListCtrlCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CNeuListCtrlCheckBox(QWidget* parent);
    int untouched = 1;
    // Set by the user register dialog while it is open.
    static std::function<void()>& PressHook();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

struct ListControlInfo {
    enum Type { Edit = 0, DropDown = 1, ListBox = 2, CheckBox = 3, PushButton = 4 };
    int type = Edit;
    int column = 0;
    QWidget* window = nullptr;  // owned by the list (its child)
    int id = 0;
    QColor colour = Qt::white;
    // Handlers of the editor's own notices: the first whose code matches runs with the window.
    struct ControlMessageInfo {
        int code;
        std::function<void(QWidget*)> handler;
    };
    std::vector<ControlMessageInfo> handlers;
    // What the editor showed when it was placed over its row; only a change of it is written back.
    bool placed = false;
    QString shown;
};

class CNeuListCtrl : public QTableWidget {
    Q_OBJECT
public:
    // Notices of an editor window: a push button's click, a field's or a list's change.
    enum Notice { kClicked = 0, kChanged = 1 };

    explicit CNeuListCtrl(QWidget* parent = nullptr);
    ~CNeuListCtrl() override;

    // Makes the column's editor (replacing one it had); the next editor gets the next id.
    ListControlInfo* AddEditor(int type, int column);
    void RemoveEditor(int index);
    void RemoveAllEditors();
    int FindEditor(int column) const;
    const ListControlInfo* Editor(int index) const { return m_editors.at(index).get(); }
    int EditorCount() const { return static_cast<int>(m_editors.size()); }
    void UpdateEditors();
    void CommitEditors();
    void ShowEditors(bool show);
    void EnableEditors(bool enable);
    // A click on a cell (row or column -1 beside the rows): commits the previous row and moves the
    // editors to the clicked one.
    void OnClick(int row, int column);
    // While the list scrolls the editors hide; at its end they come back when their row shows.
    void OnScroll(bool ended);

    int editRow() const { return m_editRow; }
    int nextEditorId() const { return m_nextId; }
    std::string CellText(int row, int column) const;
    void SetCellText(int row, int column, const std::string& text);

    // The list's own click, passed on after the editors moved.
    std::function<void(int row, int column)> onClicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Notify(ListControlInfo* info, int code);

    std::vector<std::unique_ptr<ListControlInfo>> m_editors;
    int m_editRow = -1;
    int m_clickedColumn = -1;
    int m_lastClickedRow = -1;
    int m_nextId = 786;
    class QTimer* m_scrollEnd;
};
