#pragma once
// The background colours of the lab's two views: the electrical view's and the fault view's
// gradient, each edited by a click into its upper (top colour) or lower half (bottom colour).
// OK stores both pairs in the global settings; Enter and Escape neither store nor close.
#include <QDialog>

#include <cstdint>

class CGradientStatic;
class QLabel;
class QPushButton;

class CViewSettingDlg : public QDialog {
    Q_OBJECT
public:
    explicit CViewSettingDlg(QWidget* parent = nullptr);

    // Six bytes (top red, green, blue, bottom red, green, blue) of kind 1 electrical or 2 fault.
    void SetColours(const std::uint8_t top[3], const std::uint8_t bottom[3], int kind);
    const std::uint8_t* Pair(int kind) const { return kind == 2 ? m_fault : m_electrical; }
    // A click at a point of a swatch (kind 1 or 2): the colour chooser edits the half it lies in.
    void EditColour(int kind, bool upperHalf);
    // Button 1717: the built-in pairs.
    void TakeDefaults();
    // Button 1718: both pairs stored as kinds 1 and 2, closed with OK.
    void StoreAndClose();
    CGradientStatic* Swatch(int kind) const { return kind == 2 ? m_faultSwatch : m_electricalSwatch; }
    // The colour chooser (tests put their own): false when cancelled.
    using ColourChooser = bool (*)(std::uint8_t rgb[3]);
    static void SetColourChooser(ColourChooser chooser);

protected:
    void accept() override {}
    void reject() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Repaint();

    std::uint8_t m_electrical[6] = {};
    std::uint8_t m_fault[6] = {};
    CGradientStatic* m_electricalSwatch = nullptr;
    CGradientStatic* m_faultSwatch = nullptr;
};
