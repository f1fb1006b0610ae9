#pragma once
// A list box whose rows show a colour swatch and a text; each row's colour (0x00BBGGRR) is its
// item data. The machine colour pages list their parts with it.
#include "platform/gui/Colors.h"
#include "sharedlib/core/LumoExport.h"

#include <QListWidget>

#include <string>

class QPainter;

class LUMO_API CColorListCBox : public QListWidget {
public:
    explicit CColorListCBox(QWidget* parent = nullptr);

    // Appends the CP936 text with its colour; the new row, or -1.
    int AddColorString(const std::string& text, kt::COLORREF colour);
    // The row (when it exists), else -1 with nothing changed.
    int SetItemColor(int row, kt::COLORREF colour);
    kt::COLORREF GetItemColor(int row) const;
    // Taking over a list of a dialog: empties it the first time only, then selects row 0.
    void Attach();
    bool Cleared() const { return m_cleared; }

    // Paints one row into its rectangle (the owner drawing of the list).
    static void DrawRow(QPainter& painter, const QRect& rect, const QString& text, kt::COLORREF colour,
                        bool selected, bool focused, bool disabled);

private:
    bool m_cleared = false;
};
