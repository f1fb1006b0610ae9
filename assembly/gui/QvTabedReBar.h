#pragma once
// A docking bar holding several windows as pages behind a row of tabs, with the lab's strip of
// two picture buttons in its top right corner. Its owner makes it, adds the pages and docks it at
// the top or the bottom of a main window; the bar only shows, hides, enables and disables the
// pages, which stay the owner's.
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class CLibThTabBnDlg;
class QDockWidget;
class QMainWindow;
class QTabBar;

class CQvTabedReBar : public QWidget {
    Q_OBJECT
public:
    // Bar styles.
    static constexpr unsigned kFloating = 0x0001, kAlignLeft = 0x1000, kAlignTop = 0x2000, kAlignRight = 0x4000,
                              kAlignBottom = 0x8000, kAll = 0x0040FFFF;
    static constexpr int ID_TAB = 20743, ID_BAR_MENU = 20744;

    struct Page {
        QWidget* window;  // not owned
        QString name;
    };

    CQvTabedReBar();

    // Docks the bar at the top or the bottom of the frame (the style's alignment picks the side);
    // false when there is no frame.
    bool Create(QMainWindow* frame, unsigned style, int id);
    bool AddPage(QWidget* page, const QString& caption);

    // The size the frame's layout gives the bar for a frame client of the given size.
    QSize CalcFixedLayout(bool stretch, bool horizontal, QSize frameClient) const;
    // Places the tab row, the page rectangle and the strip for a bar of cx by cy; then the page
    // of the selected tab in it.
    void OnWindowPosChanged(int cx, int cy);
    void OnSelChangeTab();
    // The bar's menu (command 20744): options, an entry without effect, about.
    void OnBarMenu();

    unsigned Style() const { return m_style; }
    void SetStyle(unsigned style) { m_style = style & kAll; }
    int Thickness() const { return m_thickness; }
    int CurrentTab() const { return m_curTab; }
    QRect PageRect() const { return m_pageRect; }
    const std::vector<Page>& Pages() const { return m_pages; }
    QTabBar* TabBar() const { return m_tabCtrl; }
    CLibThTabBnDlg* TabButtons() const { return m_tabButtons; }
    QDockWidget* Dock() const { return m_dock; }
    // The two gripper rectangles; none when floating or not docked.
    std::vector<QRect> GripperRects() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ShowPage(int index);

    int m_thickness = 24;
    int m_curTab = 0;
    QRect m_pageRect;
    std::vector<Page> m_pages;
    QTabBar* m_tabCtrl = nullptr;
    CLibThTabBnDlg* m_tabButtons = nullptr;
    int m_btnWidth = 24;
    int m_btnHeight = 24;
    unsigned m_style = 0;
    QDockWidget* m_dock = nullptr;
    QMainWindow* m_frame = nullptr;
};
