/*
 * Builds a two-pane QSplitter whose divider can be locked by swallowing its mouse events. Hiding a
 * row first records the pane sizes of this splitter and of its nested ones, and showing the row
 * puts those sizes back. The recorded sizes must date from before the hide, so the order of steps
 * in HideRow and ShowRow matters.
 */
#include "ui/ST_SplitterWnd.h"

#include <QApplication>
#include <QEvent>
#include <QSplitterHandle>

ST_SplitterWnd::ST_SplitterWnd(int level, QWidget* parent) : QSplitter(parent), m_level(level) {
    setChildrenCollapsible(false);
}

bool ST_SplitterWnd::Create(QWidget* parent, QWidget* firstView, QWidget* secondView, bool sideBySide, int id) {
    if (parent) setParent(parent);
    m_sideBySide = sideBySide;
    m_id = id;
    setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
    setFrameShape(QFrame::Box);
    if (firstView) {
        firstView->resize(200, 570);
        addWidget(firstView);
    }
    if (secondView) {
        secondView->resize(100, 100);
        addWidget(secondView);
    }
    if (firstView && secondView) setSizes(sideBySide ? QList<int>{200, 100} : QList<int>{570, 100});
    // QSplitter keeps handle 0 hidden, so the first usable divider is handle 1. The filter reaches
    // just the handles that exist at this point.
    for (int i = 1; i < count(); ++i) handle(i)->installEventFilter(this);
    show();
    return true;
}

void ST_SplitterWnd::SetNestedSplitter(int pane, ST_SplitterWnd* nested) {
    if (pane == 0 || pane == 1) m_nested[pane] = nested;
}

int ST_SplitterWnd::RowCount() const {
    if (m_sideBySide) return count() > 0 ? 1 : 0;
    int rows = 0;
    // isHidden() reflects an explicit hide, so rows count even before the splitter itself is on
    // screen.
    for (int i = 0; i < count(); ++i) rows += widget(i)->isHidden() ? 0 : 1;
    return rows;
}

bool ST_SplitterWnd::eventFilter(QObject* watched, QEvent* event) {
    // A locked divider never starts a drag.
    if (!m_resizable && qobject_cast<QSplitterHandle*>(watched) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease))
        return true;
    return QSplitter::eventFilter(watched, event);
}

void ST_SplitterWnd::SaveSizes() {
    for (ST_SplitterWnd* nested : m_nested)
        if (nested) nested->SaveSizes();
    // A hidden pane reports size 0. Saving now would overwrite the height that ShowRow needs.
    if ((m_sideBySide && m_hiddenCol == -1) || (!m_sideBySide && m_hiddenRow == -1)) {
        const QList<int> current = sizes();
        for (int i = 0; i < 2 && i < current.size(); ++i) m_ideal[i] = current[i];
    }
}

void ST_SplitterWnd::RestoreSizes() {
    for (ST_SplitterWnd* nested : m_nested)
        if (nested) nested->RestoreSizes();
    if (count() >= 2) setSizes({m_ideal[0], m_ideal[1]});
}

void ST_SplitterWnd::HideRow(int row) {
    if (m_hiddenRow != -1 || row < 0 || row >= count()) return;
    // Must precede setting m_hiddenRow, because SaveSizes skips its own panes once a row is marked
    // hidden.
    SaveSizes();
    m_hiddenRow = row;
    QWidget* pane = widget(row);
    // The focus moves to the next row when it was in the one that goes.
    if (QWidget* focus = QApplication::focusWidget(); focus && (focus == pane || pane->isAncestorOf(focus))) {
        QWidget* next = widget((row + 1) % count());
        if (next) next->setFocus();
    }
    pane->hide();
}

void ST_SplitterWnd::ShowRow() {
    if (m_hiddenRow == -1) return;
    QWidget* pane = widget(m_hiddenRow);
    m_hiddenRow = -1;
    if (pane) pane->show();
    RestoreSizes();
}
