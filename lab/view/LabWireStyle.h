#pragma once
// The wire colour and size the lab frame gives new wires: the colour buttons of the library bar
// and the rows of its wire type list.
class CLabWireStyle {
public:
    static constexpr int kFirstColourButton = 1907;
    static constexpr int kLastColourButton = 1914;
    static constexpr unsigned kDefaultColour = 255;  // pure red (0x00BBGGRR)
    static constexpr double kDefaultSize = 0.75;

    // The COLORREF of a colour button; false for another id.
    static bool ColourOfButton(int id, unsigned& colour);
    // Half the cross-section of a row (0.5, 0.75, 1.0, 2.5, 4.0); false for a row the table does
    // not cover, which keeps the current size.
    static bool SizeOfRow(int row, double& size);
};
