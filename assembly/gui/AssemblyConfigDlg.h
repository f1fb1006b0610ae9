#pragma once
// The lab's options: a tree of four entries beside one page each (general switches, the view's
// background gradient, the movement speeds, the message colours). OK stores every page in the
// global settings; the defaults button resets the visible page only.
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QPushButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

// The background gradient: the upper half of the swatch picks the top colour, the lower half
// (from the middle line on) the bottom colour. Colours are 0x00BBGGRR.
class CGradientSwatch : public QWidget {
    Q_OBJECT
public:
    explicit CGradientSwatch(QWidget* parent = nullptr);
    void SetColours(unsigned top, unsigned bottom);
    unsigned Top() const { return m_top; }
    unsigned Bottom() const { return m_bottom; }
    // The colour chooser (the platform's colour dialog unless a test sets one); false: cancelled.
    static std::function<bool(unsigned& colour)>& Chooser();
    void OnClick(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    unsigned m_top = 0, m_bottom = 0;
};

// The numbers 1 to 10 above a speed's trackbar, each over its tick.
class CSpeedScale : public QWidget {
    Q_OBJECT
public:
    explicit CSpeedScale(QSlider* slider, QWidget* parent = nullptr);
    // Where the number of a value stands, in the trackbar's x coordinates: over its tick.
    int NumberX(int value) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSlider* m_slider;
};

class CAssemblyConfigDlg : public QDialog {
    Q_OBJECT
public:
    enum Page : int { kPageCom = 0, kPageAnm = 1, kPage3DV = 2, kPageMsg = 3 };
    enum Command : int { ID_DEFAULT = 1010 };

    explicit CAssemblyConfigDlg(QWidget* parent = nullptr);

    // The tree's entry in display order (0 to 3) becomes the current one.
    void SelectEntry(int index);
    int CurrentPage() const { return m_curPage; }
    bool PageShown(int page) const;
    void OnDefault();
    void OnOK();

    // The controls, for the pages' values.
    QCheckBox* Switch(int i) const { return m_switches[size_t(i)]; }
    QSlider* Speed(int i) const { return m_speeds[size_t(i)]; }
    CSpeedScale* SpeedScale(int i) const { return m_scales[size_t(i)]; }
    CGradientSwatch* Gradient() const { return m_gradient; }
    unsigned MessageColour(int i) const { return m_messageColours[size_t(i)]; }
    void SetMessageColour(int i, unsigned colour);

private:
    void ShowPage(int page);
    void Load();

    QTreeWidget* m_tree;
    std::array<QWidget*, 4> m_pages{};
    std::array<QCheckBox*, 4> m_switches{};
    std::array<QSlider*, 4> m_speeds{};
    std::array<CSpeedScale*, 4> m_scales{};
    CGradientSwatch* m_gradient = nullptr;
    std::array<QPushButton*, 3> m_pickers{};
    std::array<unsigned, 3> m_messageColours{};
    int m_curPage = 0;
};
