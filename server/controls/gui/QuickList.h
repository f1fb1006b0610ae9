#pragma once
// A report list that draws every cell itself and asks its owner, cell by cell, what to show: text,
// tip, colours, check box, image, progress bar, fonts and whether the cell may be edited. Column
// navigation with Left/Right, type-ahead, tips, editing in place and the right-click menu of the
// select-students dialog. Texts are CP936.
#include "server/controls/ListRules.h"

#include <QLineEdit>
#include <QTableView>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractTableModel;
class QImage;
class QMenu;

// One row of the owner's data; the list keeps the vector and never reads it.
struct QuickListRow {
    std::string userName;
    std::array<std::int32_t, 3> image{};
    std::array<bool, 3> checked{};
    std::array<bool, 3> bold{};
    std::array<bool, 3> italic{};
};

// The request for one cell: the list sets the defaults, the item and column, the owner fills it.
struct QuickListItemData {
    std::string text;
    std::string toolTip;
    bool noSelection = false;
    bool editable = false;
    bool bold = false;
    bool italic = false;
    int alignment = 0;  // the header's: 0 left, 1 right, 2 centre
    int image = -1;
    const std::vector<QImage>* imageList = nullptr;
    bool imageNoSelection = true;
    bool imageCentre = false;
    int imageSelectedStyle = 4;  // blended half with the selection colour
    bool checked = false;
    bool hasCheckBox = false;
    bool checkBoxCentre = false;
    bool checkBoxNoSelection = true;
    int progressMax = -1;  // a bar when above 0
    int progressValue = 0;
    std::uint32_t progressColour = kQuickListDefaultColour;
    std::uint32_t progressTextColour = kQuickListDefaultColour;
    int progressEdge = 10;  // sunken; 0 none
    std::uint32_t textColour = kQuickListDefaultColour, backColour = kQuickListDefaultColour,
                  hotTextColour = kQuickListDefaultColour, selTextColour = kQuickListDefaultColour,
                  selBackColourFocused = kQuickListDefaultColour, selBackColourUnfocused = kQuickListDefaultColour,
                  navTextColour = kQuickListDefaultColour, navBackColour = kQuickListDefaultColour;
    int item = -1, column = -1;
    bool isSelected = false, isHot = false;
};

class CQuickList;

// The cell editor: Enter saves, Escape cancels, losing the focus saves or tells the owner.
class CQuickEdit : public QLineEdit {
    Q_OBJECT
public:
    CQuickEdit(CQuickList* list, int item, int column, const QString& text, bool saveOnFocusLoss);
    void End(bool cancel);
    int item() const { return m_item; }
    int column() const { return m_column; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    CQuickList* m_list;
    int m_item, m_column;
    QString m_initial;
    bool m_saveOnFocusLoss;
    bool m_closing = false;
};

class CQuickList : public QTableView {
    Q_OBJECT
public:
    explicit CQuickList(QWidget* parent = nullptr);
    ~CQuickList() override;

    // alignment 0 left, 1 right, 2 centre.
    void InsertColumn(int position, const std::string& caption, int alignment = 0, int width = 100);
    void SetItemCount(int count);
    int ItemCount() const;
    int ColumnCount() const;

    // The owner's answers (in place of the parent messages of a list view).
    std::function<void(QuickListItemData&)> getItemData;
    std::function<void(int oldColumn, int newColumn, bool& allow)> onNavigate;
    std::function<void(int item, int column, bool onImage, bool onCheckBox)> onClick;
    std::function<void(int column, QPoint screen)> onHeaderRightClick;
    std::function<void()> onEditEnd;  // focus lost without saving
    // The begin of an edit with the cell's text, which the owner may change; true refuses.
    std::function<bool(int item, int column, std::string& text)> onBeginLabelEdit;
    // The end of an edit: the text, or null when cancelled.
    std::function<void(int item, int column, const std::string* text)> onEndLabelEdit;
    // The right-click menu's commands: 1904 select in batch, 1905 clear the selection.
    std::function<void(int command)> onCommand;

    // The cell record the owner filled; an empty record for a cell outside the list.
    const QuickListItemData& GetCellData(int item, int column);
    CQuickEdit* EditSubItem(int item, int column, const std::string* initial = nullptr);
    void StopEditing(bool cancel);
    bool TryNavigateColumn(int column);
    void SetNavigationColumn(int column);
    int NavigationColumn() const { return m_navigationColumn; }
    CQuickEdit* Editor() const { return m_editor; }
    // The menu for a right click at a point of the viewport; null when none shows there.
    std::unique_ptr<QMenu> MenuAt(QPoint viewportPoint);
    // Type-ahead: the row from start whose search-column text begins with the text, or -1.
    int FindItem(int start, const std::string& search);
    // The tip of the cell under a viewport point, as shown; empty when none.
    std::string ToolTipAt(QPoint viewportPoint, int* toolId = nullptr);

    std::vector<QuickListRow> rows;
    int findColumn = -1;  // -1 the navigation column; -2 left to the owner
    bool editOnEnter = true, editOnF2 = true, editOnDoubleClick = true, editOnTyping = false;
    bool saveOnFocusLoss = true;
    bool navigationEnabled = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void keyboardSearch(const QString& search) override;

private:
    friend class CQuickEdit;
    friend class QuickListDelegate;
    void EditorClosed(CQuickEdit* editor, int item, int column, const std::string* text);
    QRect CheckBoxRect(const QRect& cell, const QuickListItemData& data) const;

    QAbstractTableModel* m_model;
    int m_navigationColumn = 0;
    CQuickEdit* m_editor = nullptr;
    QuickListItemData m_cellData;
};
