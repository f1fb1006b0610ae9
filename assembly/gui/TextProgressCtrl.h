#pragma once
// A progress bar that shows its position as text in its middle ("42%").
#include <QProgressBar>

class CTextProgressCtrl : public QProgressBar {
    Q_OBJECT
public:
    explicit CTextProgressCtrl(QWidget* parent = nullptr) : QProgressBar(parent) {
        setRange(0, 100);
        setValue(0);
        setTextVisible(true);
        setAlignment(Qt::AlignCenter);
        setFormat("%p%");
    }
};
