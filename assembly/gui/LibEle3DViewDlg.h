#pragma once
// The operation bar's preview: one 3-D window kept filling the dialog.
#include <QWidget>

class C3DWnd;

class CLibEle3DViewDlg : public QWidget {
    Q_OBJECT
public:
    explicit CLibEle3DViewDlg(QWidget* parent = nullptr);

    C3DWnd* Window() const { return m_3DWnd; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    C3DWnd* m_3DWnd;
};
