#pragma once
// The header of the model view's part lists: the platform's header that does not erase its
// background first (its sections cover it).
#include <QHeaderView>

class CMacViewChildFrameListHeadCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CMacViewChildFrameListHeadCtrl(QWidget* parent = nullptr);
};
