/*
 * Reads the visibility before changing it, so the result is the state beforehand.
 */
#include "app/startup/gui/WindowHelpers.h"

#include <QWidget>

int ShowOrHideWindow(QWidget* window, int show) {
    if (!window) return 0;
    const bool wasVisible = window->isVisible();
    if (show && !wasVisible) window->show();
    if (!show && wasVisible) window->hide();
    return wasVisible ? 1 : 0;
}
