#pragma once
// The offset parameter page of the OFS/SET group: a parameter grid in the light colours, reached
// from SETTING by the right arrow or past either end of SETTING's two pages. No page set is
// shipped for it, so its grid stays empty and every key leads back to SETTING.
#include "controllers/fanuc0i/grid/ParamGrid.h"

#include <QFont>
#include <QWidget>

#include <string>

class CFanuc0iOffsetParaPage : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iOffsetParaPage(QWidget* parent);
    fanuc0i::CParamGrid& Grid() { return m_grid; }
    // A cursor or page key on the grid; true when it moved past either end (back to SETTING).
    bool OnKey(int key);
    // INPUT of a whole number keyed in; the key-in text is the caller's to clear.
    bool OnInput(const std::string& keyIn);
    // The title after a key: the CRTTITLE text and the grid's group.
    std::string TitleText() const;
    void SetPageFont(const QFont& font) { m_font = font; }
    bool Entered() const { return m_entered; }
    void SetEntered(bool entered) { m_entered = entered; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fanuc0i::CParamGrid m_grid;
    QFont m_font;
    bool m_entered = false;
};
