/*
 * Sets up a plain horizontal header whose sections take no clicks and show no highlight.
 */
#include "models3d/gui/MacViewChildFrameListHeadCtrl.h"

CMacViewChildFrameListHeadCtrl::CMacViewChildFrameListHeadCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSectionsClickable(false);
    setHighlightSections(false);
}
