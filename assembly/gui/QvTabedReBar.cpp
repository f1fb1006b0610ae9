/*
 * Shows one page window at a time behind a tab row, inside a dock widget. A change of tab hides
 * the page at m_curTab and shows the new one; a resize recomputes m_pageRect and lays out just the
 * selected page, so a hidden page gets its size when it is next shown. The style bits follow the
 * dock's signals and pick the layout offsets and the gripper's direction.
 */
#include "assembly/gui/QvTabedReBar.h"

#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/LibThTabBnDlg.h"

#include <QAction>
#include <QCursor>
#include <QDockWidget>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

CQvTabedReBar::CQvTabedReBar() {
    // Without tracking, move events would come only while a mouse button is down.
    setMouseTracking(true);
    m_tabCtrl = new QTabBar(this);
    m_tabCtrl->setObjectName(QString::number(ID_TAB));
    m_tabCtrl->setDrawBase(false);
    m_tabCtrl->setExpanding(false);
    m_tabCtrl->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    connect(m_tabCtrl, &QTabBar::currentChanged, this, [this] { OnSelChangeTab(); });
    m_tabButtons = new CLibThTabBnDlg(this);
    m_tabButtons->show();
    auto* menu = new QAction(this);
    menu->setObjectName(QString::number(ID_BAR_MENU));
    connect(menu, &QAction::triggered, this, &CQvTabedReBar::OnBarMenu);
    addAction(menu);
}

bool CQvTabedReBar::Create(QMainWindow* frame, unsigned style, int id) {
    if (!frame) return false;
    m_style = style & kAll;
    m_frame = frame;
    m_dock = new QDockWidget(frame);
    m_dock->setObjectName(QString::number(id));
    m_dock->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    m_dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_dock->setWidget(this);
    frame->addDockWidget(m_style & kAlignBottom ? Qt::BottomDockWidgetArea : Qt::TopDockWidgetArea, m_dock);
    connect(m_dock, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // The alignment bit stays set while the bar floats, so code that reads the style has to
        // test kFloating first.
        m_style = floating ? (m_style | kFloating) : (m_style & ~kFloating);
        update();
    });
    connect(m_dock, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
        m_style = (m_style & ~(kAlignTop | kAlignBottom)) | (area == Qt::BottomDockWidgetArea ? kAlignBottom : kAlignTop);
    });
    return true;
}

bool CQvTabedReBar::AddPage(QWidget* page, const QString& caption) {
    m_pages.push_back({page, caption});
    const int n = int(m_pages.size());
    if (page) {
        // The page rectangle starts 25 below the top and ends 7 above the bottom when docked, 32
        // in all: a page 100 high asks for a bar of 132 and gets its 100 back.
        m_thickness = std::max(m_thickness, page->frameGeometry().height() + 32);
        page->setParent(this);
        if (n == 1) {
            page->setGeometry(m_pageRect);
            page->setEnabled(true);
            page->show();
        } else {
            page->setEnabled(false);
            page->hide();
        }
    }
    // The first tab added becomes current and would send currentChanged; the page's state is
    // already set above.
    const QSignalBlocker quiet(m_tabCtrl);
    m_tabCtrl->addTab(caption);
    if (m_frame) m_frame->update();
    updateGeometry();
    setMinimumHeight(m_thickness);
    return true;
}

QSize CQvTabedReBar::CalcFixedLayout(bool stretch, bool horizontal, QSize frameClient) const {
    // Without stretch, a horizontal bar over a client 800 wide is 804 long.
    const int length = stretch ? 32767 : (horizontal ? frameClient.width() : frameClient.height()) + 4;
    return horizontal ? QSize(length, m_thickness) : QSize(m_thickness, length);
}

void CQvTabedReBar::OnWindowPosChanged(int cx, int cy) {
    struct Row {
        unsigned style;
        int tx, ty, tw, th;  // the tab row: x, y and what width and height fall short of cx, cy
        int pl, pt;          // the page rectangle's left and top (right cx - 7, bottom cy - 7)
    };
    static constexpr Row kRows[] = {
        {kFloating, 3, 3, 6, 6, 5, 25},       {kAlignLeft, 5, 10, 7, 6, 6, 40},    {kAlignTop, 12, 3, 15, 6, 14, 25},
        {kAlignRight, 2, 15, 15, 6, 3, 40}, {kAlignBottom, 12, 3, 15, 6, 14, 25},
    };
    // The first matching row wins, which is why kFloating leads: a floating bar still has its
    // alignment bit. When no bit matches, the tab row and the page rectangle keep their last
    // values.
    for (const Row& row : kRows) {
        if (!(m_style & row.style)) continue;
        m_tabCtrl->setGeometry(row.tx, row.ty, cx - row.tw, cy - row.th);
        // This QRect constructor takes the last pixel inside, hence the extra 1: a bar of 800 by
        // 60 at the top gets a page from (14, 25) to (792, 52), which is 779 by 28.
        m_pageRect = QRect(QPoint(row.pl, row.pt), QPoint(cx - 7 - 1, cy - 7 - 1));
        break;
    }
    m_tabButtons->setGeometry(width() - 2 * m_btnWidth - 3, 3, 2 * m_btnWidth, m_btnHeight - 3);
    // The tab row runs beneath the strip: in a top bar 800 wide the row ends at 797 and the strip
    // starts at 749.
    m_tabButtons->raise();
    const int selected = m_tabCtrl->currentIndex();
    if (selected < 0) return;
    m_curTab = selected;
    ShowPage(selected);
}

void CQvTabedReBar::ShowPage(int index) {
    // AddPage accepts a null window, so a tab can exist with nothing to show behind it.
    if (index < 0 || index >= int(m_pages.size()) || !m_pages[index].window) return;
    QWidget* page = m_pages[index].window;
    page->setGeometry(m_pageRect);
    page->setEnabled(true);
    page->show();
}

void CQvTabedReBar::OnSelChangeTab() {
    const int selected = m_tabCtrl->currentIndex();
    if (selected < 0 || selected == m_curTab) return;
    // m_curTab still names the old page here; it has to be hidden before the index moves on.
    if (m_curTab >= 0 && m_curTab < int(m_pages.size()) && m_pages[m_curTab].window) {
        m_pages[m_curTab].window->setEnabled(false);
        m_pages[m_curTab].window->hide();
    }
    ShowPage(selected);
    m_curTab = selected;
}

void CQvTabedReBar::OnBarMenu() {
    QMenu* menu = CLibThTabBnDlg::BuildMenu(this);
    QAction* chosen = menu->exec(QCursor::pos());
    const int choice = chosen ? chosen->data().toInt() : 0;
    delete menu;
    CLibThTabBnDlg::RunMenuChoice(choice);
}

// At the top or bottom the two grips stand side by side at the left edge: a bar of 800 by 60 has
// them 3 wide and 54 high, at x 3 and x 6. Otherwise they lie one under the other at the top edge.
std::vector<QRect> CQvTabedReBar::GripperRects() const {
    if ((m_style & kFloating) || !m_dock) return {};
    QRect r = rect().adjusted(3, 3, -3, -3);
    if (m_style & (kAlignTop | kAlignBottom)) {
        r.setWidth(3);
        return {r, r.translated(3, 0)};
    }
    r.setHeight(3);
    return {r, r.translated(0, 3)};
}

void CQvTabedReBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnWindowPosChanged(width(), height());
}

void CQvTabedReBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    for (const QRect& r : GripperRects()) {
        // Light on the top and left, dark on the bottom and right, makes each grip look raised.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
}

void CQvTabedReBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_dock) return QWidget::mouseDoubleClickEvent(event);
    m_dock->setFloating(!m_dock->isFloating());
}

void CQvTabedReBar::mouseMoveEvent(QMouseEvent* event) {
    if (CKTAssemblyView* view = CKTAssemblyView::LabView()) view->ApplyElementCursor(this);
    QWidget::mouseMoveEvent(event);
}
