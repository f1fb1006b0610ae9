#pragma once
// A splitter of two panes, side by side or one above the other, whose divider can be locked and
// whose second row can be hidden and shown again with its height kept.
#include <QSplitter>

#include <string>

class ST_SplitterWnd : public QSplitter {
    Q_OBJECT
public:
    static constexpr int AFX_IDW_PANE_FIRST = 0xE900;

    explicit ST_SplitterWnd(int level = 0, QWidget* parent = nullptr);

    // The splitter takes the views (either may be null); the first gets 200 x 570, the second
    // 100 x 100 to start with.
    bool Create(QWidget* parent, QWidget* firstView, QWidget* secondView, bool sideBySide, int id);
    void SetResizable(bool resizable) { m_resizable = resizable; }
    bool IsResizable() const { return m_resizable; }
    // A splitter placed in pane 0 or 1; its sizes are kept together with these.
    void SetNestedSplitter(int pane, ST_SplitterWnd* nested);
    void HideRow(int row);
    void ShowRow();
    int HiddenRow() const { return m_hiddenRow; }
    int HiddenColumn() const { return m_hiddenCol; }
    int Id() const { return m_id; }
    int RowCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SaveSizes();
    void RestoreSizes();

    ST_SplitterWnd* m_nested[2] = {nullptr, nullptr};
    bool m_resizable = true;
    int m_hiddenCol = -1;
    int m_hiddenRow = -1;
    int m_ideal[2] = {100, 100};
    int m_minimum[2] = {10, 10};
    bool m_sideBySide = false;
    std::string m_name = "SplitterWnd";
    int m_level;
    int m_id = AFX_IDW_PANE_FIRST;
};
