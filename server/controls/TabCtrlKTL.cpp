/*
 * Keeps a page widget for each tab it adds and shows the one whose tab is current. A change in the
 * tab bar calls OnDeactivatePage and hides the old page, then sizes and shows the new one and
 * calls OnActivatePage. Pages, ids and focus widgets sit in parallel lists indexed by tab
 * position. The control and its tab bar pass the focus on to the widget remembered for the current
 * page.
 */
#include "server/controls/TabCtrlKTL.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTabBar>

// The Qt::Widget flag makes the dialog an embedded child instead of a window of its own.
CTabPageKTL::CTabPageKTL(QWidget* parent) : QDialog(parent, Qt::Widget) {}

CTabCtrlKTL::CTabCtrlKTL(QWidget* parent, Side side) : QWidget(parent), m_side(side), m_tabBar(new QTabBar(this)) {
    // Indexed by the Side value, so the entries must keep the enum's order.
    static const QTabBar::Shape shapes[] = {QTabBar::RoundedNorth, QTabBar::RoundedSouth, QTabBar::RoundedWest,
                                            QTabBar::RoundedEast};
    m_tabBar->setShape(shapes[side]);
    m_tabBar->setDrawBase(false);
    m_tabBar->installEventFilter(this);
    setFocusPolicy(Qt::TabFocus);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int position) {
        // The signal gives only the new position, so m_nShown holds the one to leave; -1 means no
        // page is shown.
        if (m_nShown >= 0) SelectionChanging(m_nShown);
        m_nShown = position;
        if (position >= 0) SelectionChanged(position);
    });
}

// Derived parts are already gone here, so OnDestroyPage reaches this class's empty version; an
// override needs DestroyPages to run earlier, and this call then finds empty lists.
CTabCtrlKTL::~CTabCtrlKTL() { DestroyPages(); }

bool CTabCtrlKTL::OnInitPage(int, int) { return true; }
void CTabCtrlKTL::OnActivatePage(int, int) {}
void CTabCtrlKTL::OnDeactivatePage(int, int) {}
void CTabCtrlKTL::OnDestroyPage(int, int) {}

int CTabCtrlKTL::TabCount() const { return m_tabBar->count(); }
int CTabCtrlKTL::CurrentTab() const { return m_tabBar->currentIndex(); }
void CTabCtrlKTL::SetCurrentTab(int position) { m_tabBar->setCurrentIndex(position); }
QWidget* CTabCtrlKTL::Page(int position) const {
    return position >= 0 && size_t(position) < m_pages.size() ? m_pages[size_t(position)].page.data() : nullptr;
}

int CTabCtrlKTL::AddPage(const QString& title, int pageId, QWidget* page, bool deletePage) {
    if (!page) return -1;
    const int position = m_tabBar->count();
    // The first tab selects itself while it is added; it is shown below, once it is known.
    m_tabBar->blockSignals(true);
    m_tabBar->insertTab(position, title);
    m_tabBar->blockSignals(false);
    m_pages.push_back({page, deletePage});
    m_pageIds.push_back(pageId);
    page->setParent(this, Qt::Widget);
    PlaceTabBar();
    // A control without a size yet is skipped; resizeEvent or SelectionChanged sizes the page
    // later.
    if (!rect().isEmpty()) ResizePage(position, width(), height());
    QWidget* first = page;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->focusPolicy() != Qt::NoFocus) {
            first = child;
            break;
        }
    // When OnInitPage returns false, the widget it left focused is remembered instead of the
    // page's first focusable child.
    m_focusWindows.push_back(OnInitPage(position, pageId) ? first : QApplication::focusWidget());
    if (position == 0) {
        m_nShown = 0;
        page->show();
    } else {
        page->hide();
    }
    return position;
}

// Leaves a margin of 4 around the page: in a 300 x 200 control with one row of tabs 24 high on
// top, the page is 292 x 168 at (4, 28).
QRect CTabCtrlKTL::PageRect(Side side, int rows, int extent, int width, int height) {
    const int band = rows * extent;
    switch (side) {
        case Left: return QRect(band + 4, 4, width - band - 8, height - 8);
        case Right: return QRect(4, 4, width - band - 8, height - 8);
        case Bottom: return QRect(4, 4, width - 8, height - band - 8);
        case Top: break;
    }
    return QRect(4, band + 4, width - 8, height - band - 8);
}

void CTabCtrlKTL::ResizePage(int position, int width, int height) {
    QWidget* page = Page(position);
    if (!page) return;
    const QRect tab = m_tabBar->tabRect(position);
    const bool vertical = m_side == Left || m_side == Right;
    // The bar holds one row of tabs; it scrolls where more would not fit.
    page->setGeometry(PageRect(m_side, 1, vertical ? tab.width() : tab.height(), width, height));
}

void CTabCtrlKTL::PlaceTabBar() {
    const QSize hint = m_tabBar->sizeHint();
    switch (m_side) {
        case Top: m_tabBar->setGeometry(0, 0, width(), hint.height()); break;
        case Bottom: m_tabBar->setGeometry(0, height() - hint.height(), width(), hint.height()); break;
        case Left: m_tabBar->setGeometry(0, 0, hint.width(), height()); break;
        case Right: m_tabBar->setGeometry(width() - hint.width(), 0, hint.width(), height()); break;
    }
}

void CTabCtrlKTL::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceTabBar();
    // The shown page fits the control's new size.
    if (m_nShown >= 0) ResizePage(m_nShown, width(), height());
}

void CTabCtrlKTL::SelectionChanging(int position) {
    OnDeactivatePage(position, m_pageIds[size_t(position)]);
    if (QWidget* page = Page(position)) {
        // The focus is read before hiding, because hiding a page moves the focus off it.
        QWidget* focus = QApplication::focusWidget();
        if (focus && page->isAncestorOf(focus)) m_focusWindows[size_t(position)] = focus;
        page->hide();
    }
}

void CTabCtrlKTL::SelectionChanged(int position) {
    if (QWidget* page = Page(position)) {
        ResizePage(position, width(), height());
        page->show();
        // Comes after show(), so the remembered widget can take the focus at once; the hook below
        // runs last and may move it.
        if (QWidget* focus = m_focusWindows[size_t(position)]) focus->setFocus(Qt::OtherFocusReason);
    }
    OnActivatePage(position, m_pageIds[size_t(position)]);
}

void CTabCtrlKTL::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const int position = CurrentTab();
    if (position >= 0 && m_focusWindows[size_t(position)]) m_focusWindows[size_t(position)]->setFocus(event->reason());
}

bool CTabCtrlKTL::eventFilter(QObject* watched, QEvent* event) {
    // A click on a tab takes the focus to the tab bar: the page's control gets it back.
    if (watched == m_tabBar && event->type() == QEvent::FocusIn) {
        const int position = CurrentTab();
        if (position >= 0 && m_focusWindows[size_t(position)]) m_focusWindows[size_t(position)]->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void CTabCtrlKTL::DestroyPages() {
    // Runs from the last page to the first and clears the lists only afterwards, so the hook still
    // gets valid positions and ids.
    for (int position = int(m_pages.size()) - 1; position >= 0; --position) {
        OnDestroyPage(position, m_pageIds[size_t(position)]);
        QWidget* page = m_pages[size_t(position)].page;
        if (!page) continue;
        if (m_pages[size_t(position)].deletePage) {
            delete page;
        } else {
            // A page the control does not own is detached, or the base destructor would delete it
            // as a child.
            page->hide();
            page->setParent(nullptr);
        }
    }
    m_pages.clear();
    m_focusWindows.clear();
    m_pageIds.clear();
}
