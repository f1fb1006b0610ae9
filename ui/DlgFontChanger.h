#pragma once
// Makes a dialog look the same whatever the system font and screen: creates the font its
// template names at a fixed resolution, gives it to the dialog and its controls, and lays the
// dialog and every control out again from the template's dialog units with that font's own
// character metrics. Restore gives the previous font back.
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

struct DialogTemplate;

class CDlgFontChanger {
public:
    CDlgFontChanger() = default;
    ~CDlgFontChanger() = default;
    CDlgFontChanger(const CDlgFontChanger&) = delete;
    CDlgFontChanger& operator=(const CDlgFontChanger&) = delete;

    void Clear();
    // False when there is no dialog or no template of that number. A dialog applied before is
    // restored first. The users pass 96 dots per inch.
    bool Apply(QWidget* dialog, int templateId, double dotsPerInch);
    // Gives the previous font back to the dialog and its template's controls; nothing without a
    // dialog.
    void Restore();

    QWidget* Dialog() const { return m_dialog; }
    int TemplateId() const { return m_templateId; }
    const std::optional<QFont>& CreatedFont() const { return m_font; }
    // The face the template names (the created font may use a free substitute).
    const std::string& FaceName() const { return m_faceName; }

    // Pixel height of a font of that many points at that resolution.
    static int FontPixelHeight(int points, double dotsPerInch);
    // Horizontal base unit from the width of the 52 Latin letters.
    static int HorizontalBase(int letterWidth) { return (letterWidth / 26 + 1) / 2; }
    // Dialog units to pixels: integer part of (units x base / 4 + 0.5), and / 8 vertically.
    static int ToPixelsX(int units, int base) { return int(units * base / 4.0 + 0.5); }
    static int ToPixelsY(int units, int base) { return int(units * base / 8.0 + 0.5); }
    // A free font for a Windows face name.
    static QString FreeFaceFor(const std::string& faceName);

private:
    // Walks the template's items over the dialog's children, calling visit on each control found
    // until one is missing.
    template <typename Visit>
    void WalkControls(const DialogTemplate& tmpl, Visit visit) const;

    int m_templateId = 0;
    QPointer<QWidget> m_dialog;
    std::optional<QFont> m_font;
    std::optional<QFont> m_previousFont;
    std::string m_faceName;
};
