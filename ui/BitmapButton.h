#pragma once
// A push button whose face is one of four state pictures: 1 normal (up), 2 selected (pressed),
// 3 focused, 4 disabled. A state without a picture falls back to the normal one.
#include "platform/gui/MessageWindow.h"

#include <QAbstractButton>
#include <QPixmap>

class CBitmapButton : public kt::MessageWindow<QAbstractButton> {
    Q_OBJECT
public:
    enum State { kNormal = 1, kSelected = 2, kFocused = 3, kDisabled = 4 };

    explicit CBitmapButton(QWidget* parent = nullptr);

    // state 1 to 4; false (and nothing changes) for any other state.
    bool SetStateBitmap(int state, const QPixmap& picture);
    QPixmap StateBitmap(int state) const;
    // Sizes the button to its normal picture.
    void SizeToContent();

    // The state whose picture the next paint shows.
    int ShownState() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_bitmaps[4];
};
