#pragma once
// A tab control that hosts one page per tab and shows the page of the selected tab. It keeps, per
// tab, which control of the page had the keyboard focus and gives it back when the tab or the
// control gets the focus again.
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <vector>

class QTabBar;

// The base of the pages: Enter and Escape do not close a page.
class CTabPageKTL : public QDialog {
public:
    explicit CTabPageKTL(QWidget* parent = nullptr);
    void accept() override {}
    void reject() override {}
};

class CTabCtrlKTL : public QWidget {
public:
    enum Side { Top, Bottom, Left, Right };

    explicit CTabCtrlKTL(QWidget* parent = nullptr, Side side = Top);
    ~CTabCtrlKTL() override;

    // Appends a tab showing page; its position, or -1 without a page. With deletePage the control
    // deletes the page when it goes; otherwise the page is handed back unparented.
    int AddPage(const QString& title, int pageId, QWidget* page, bool deletePage = false);
    int TabCount() const;
    int CurrentTab() const;
    void SetCurrentTab(int position);
    QWidget* Page(int position) const;
    QTabBar* TabBar() const { return m_tabBar; }

    // Where a page goes in a control of width x height whose tabs lie on side in rows rows, each
    // tab extent (height for top and bottom tabs, width for side tabs) wide.
    static QRect PageRect(Side side, int rows, int extent, int width, int height);
    void ResizePage(int position, int width, int height);

    // The pages go, last first, each told to OnDestroyPage first.
    void DestroyPages();

protected:
    virtual bool OnInitPage(int position, int pageId);
    virtual void OnActivatePage(int position, int pageId);
    virtual void OnDeactivatePage(int position, int pageId);
    virtual void OnDestroyPage(int position, int pageId);

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TabDelete {
        QPointer<QWidget> page;
        bool deletePage;
    };
    void SelectionChanging(int position);
    void SelectionChanged(int position);
    void PlaceTabBar();

    Side m_side;
    QTabBar* m_tabBar;
    std::vector<TabDelete> m_pages;
    std::vector<QPointer<QWidget>> m_focusWindows;
    std::vector<int> m_pageIds;
    int m_nShown = -1;
};
