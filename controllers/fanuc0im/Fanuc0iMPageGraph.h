#pragma once
// The GRAPH function page of the milling unit: the graphic parameters (display only) and a
// key-in line for numbers.
#include <QFont>
#include <QWidget>

#include <string>

class CFanuc0iMCRT;
class CFanuc0iLineInputCtrl;

class CFanuc0iMPageGraph : public QWidget {
    Q_OBJECT
public:
    CFanuc0iMPageGraph(CFanuc0iMCRT& unit, QWidget* parent);
    void Layout(const QRect& page, const QRect& keyIn);
    void SetVariant(int variant);
    void SetPageFont(const QFont& font);
    // Shown (soft key 1 pressed, title and captions) or hidden.
    void Refresh(bool shown);
    // Digits, minus and point only.
    void TypeChar(char c);
    CFanuc0iLineInputCtrl& KeyIn() { return *m_keyIn; }
    // The text a field of the parameter page shows (offsets/GraphFields order).
    std::string FieldText(int field) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CFanuc0iMCRT& m_unit;
    CFanuc0iLineInputCtrl* m_keyIn;
    int m_variant = 3;
    QFont m_font;
};
