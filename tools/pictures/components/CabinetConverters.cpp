// The frequency converters of the CNC cabinets: TECO 7200MA and 7200CX, Mitsubishi FR-S540E, LG
// SV-iS5, the VEICH converter, Omron 3G3JZ-A2007 and SINAMICS V10. The names the converters' rules look for are the terminal list's
// names; the marking printed beside each terminal is the device's own. Frames: off, powered.
#include "tools/pictures/components/ComponentTable.h"

#include <string>

namespace components {

namespace {

// The two states of a lit part are a pair of colours, kDim and kRed for lamps and digits, kLcdOff
// and kLcdOn for the LCD panel. These constants are local to this source file, so kInk may differ
// here from the kInk of another component file.
const Colour kInk{0.10f, 0.10f, 0.10f}, kWhite{0.95f, 0.95f, 0.95f}, kSteel{0.62f, 0.64f, 0.66f};
const Colour kDark{0.20f, 0.21f, 0.23f}, kRed{0.95f, 0.15f, 0.10f}, kDim{0.30f, 0.10f, 0.08f};
const Colour kLcdOff{0.36f, 0.42f, 0.34f}, kLcdOn{0.62f, 0.86f, 0.50f};

// One terminal as Strip reads it. The brace lists fill the fields by position, so name, marking
// and definition must keep this order; all three are const char*, and swapping two of them would
// still compile. The pointers refer to string literals, so nothing has to be freed.
struct Row {
    const char *name, *marking, *definition;
};

// A converter's table: folder, title, housing half-width and half-height, frames off and powered.
DeviceTable Begin(const char* folder, const char* title, double w, double h, Colour housing, double marking) {
    // Fills in what the converters have in common and returns the table without terminals or front
    // shapes; the caller adds those.
    DeviceTable d;
    d.folder = folder;
    d.title = title;
    // The order counts: State(1) draws in the first entry, off, and State(2) in the second,
    // powered. Swapping the names would show lit digits in the off frame.
    d.states = {"off", "powered"};
    // Left, bottom, right, top around an origin in the middle, with y growing upwards. w and h are
    // half sizes, so 50 and 78 give a housing 100 wide and 156 high.
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = housing;
    d.markingSize = marking;
    return d;
}

// A readout: dim while off, lit while powered.
void Readout(std::vector<Shape>& front, double x, double y, const char* text, double size) {
    // The same text goes in twice at the same place, once for each state, so that exactly one of
    // the two shows in a frame. Appending to front means that a caller that assigns d.front must
    // do so first.
    front.push_back(Text(x, y, text, size, kDim, State(1)));
    front.push_back(Text(x, y, text, size, kRed, State(2)));
}

// A row of terminals from x0 in steps of dx at height y.
void Strip(DeviceTable& d, const std::vector<Row>& rows, double x0, double dx, double y, double size, Side side) {
    // Rows are placed by their index, so inserting one moves those after it. Six rows from -37.5
    // in steps of 15 end at -37.5 + 15 * 5 = 37.5, centred on the housing. Terminals are appended,
    // so a second call for the other edge keeps the first strip, and an empty list adds nothing.
    for (size_t i = 0; i < rows.size(); ++i)
        d.terminals.push_back({rows[i].name, rows[i].marking, x0 + dx * double(i), y, rows[i].definition, size, 0, side});
}

// The power lamp, dim while off.
void PowerLamp(DeviceTable& d, double x, double y) {
    // Two discs in the same place, one for each state, as in Readout.
    d.front.push_back(Disc(x, y, 1.6f, kDim, State(1)));
    d.front.push_back(Disc(x, y, 1.6f, kRed, State(2)));
    // The label is right-aligned and ends 3 left of the lamp's centre, which leaves 1.4 to the
    // disc of radius 1.6. kEveryState is written out because the alignment argument comes after
    // it.
    d.front.push_back(Text(x - 3, y, "POWER", 1.6, kWhite, kEveryState, Align::Right));
}

// The front is built here by push_back alone, since the lamps and keys come from loops. The supply
// strip runs along the bottom edge and the control strip along the top, each with its markings on
// the side towards the middle.
DeviceTable Teco7200MA() {
    DeviceTable d = Begin("Converter/7200MA",
                          "the TECO 7200MA frequency converter (3~ 380-460 V, 440 V class 5.4 HP)",
                          50, 78, {0.84f, 0.85f, 0.83f}, 2.4);
    // The supply takes any level: the converter checks only that the three phases agree.
    Strip(d, {{"R/L1", "R/L1", "P I - 380/0"}, {"S/L2", "S/L2", "P I - 380/0"}, {"T/L3", "T/L3", "P I - 380/0"},
              {"U/T1", "U/T1", "P O - 380"}, {"V/T2", "V/T2", "P O - 380"}, {"W/T3", "W/T3", "P O - 380"}},
          -37.5, 15, -68, 7, Side::Above);
    // The run inputs against their common (an output of the converter, so a bridged input joins
    // its net), then the speed input with its two grounds.
    Strip(d, {{"1", "1", "S I - 24"}, {"2", "2", "S I - 24"}, {"24VG", "24VG", "S O 24VG 24"},
              {"VIN", "VIN", "PD I - 10/0"}, {"GND1", "GND", "PD I - 0"}, {"GND2", "GND", "PD I - 0"}},
          -37.5, 15, 66, 6, Side::Below);
    // The legends stand above the first three control terminals and repeat that strip's start of
    // -37.5 and step of 15. FWD belongs to 1, REV to 2 and COM to 24VG, so moving the strip means
    // changing this formula too.
    const char* legends[] = {"FWD", "REV", "COM"};
    for (int i = 0; i < 3; ++i) d.front.push_back(Text(-37.5 + 15 * i, 74, legends[i], 2.0, kInk));
    d.front.push_back(Rect(-44, -54, 44, 54, {0.28f, 0.30f, 0.33f}));
    d.front.push_back(Text(0, 47, "TECO", 4.0, kWhite));
    // The LCD operator: two-line display, five lamps, the key field.
    d.front.push_back(Rect(-32, 0, 32, 40, kDark));
    // The panel itself changes colour and the text is dark, so Readout with its red digits does
    // not fit here. Both lines of text are drawn in State(2) only, which leaves the display blank
    // while off.
    d.front.push_back(Rect(-28, 24, 28, 36, kLcdOff, State(1)));
    d.front.push_back(Rect(-28, 24, 28, 36, kLcdOn, State(2)));
    d.front.push_back(Text(0, 32, "Freq. Cmd.", 2.2, kInk, State(2)));
    d.front.push_back(Text(0, 27.5, "000.00Hz", 2.6, kInk, State(2)));
    const char* lamps[] = {"DRIVE", "FWD", "REV", "SEQ", "REF"};
    // Five lamps from x = -24 to 24. All five light together in the powered frame, while their
    // labels show in both.
    for (int i = 0; i < 5; ++i) {
        const double x = -24 + 12 * i;
        d.front.push_back(Disc(x, 21, 1.0f, kDim, State(1)));
        d.front.push_back(Disc(x, 21, 1.0f, kRed, State(2)));
        d.front.push_back(Text(x, 18.5, lamps[i], 1.3, kWhite));
    }
    const char* keys[] = {"PRGM", "DSPL", "JOG", "FWD/REV", "EDIT", "RESET", "RUN", "STOP"};
    for (int i = 0; i < 8; ++i) {
        // Four keys to a row: i = 5 gives column 5 % 4 = 1, so x = -24 + 16 = -8, in the lower row
        // at y = 5. Keys are 14 by 5 on steps of 16 and 7, which leaves a gap of 2 both ways.
        const double x = -24 + 16 * (i % 4), y = i < 4 ? 12 : 5;
        // The colours go by index, 6 for RUN and 7 for STOP, so reordering the keys array would
        // colour the wrong keys.
        const Colour key = i == 6 ? Colour{0.10f, 0.45f, 0.20f} : i == 7 ? Colour{0.60f, 0.10f, 0.08f} : kSteel;
        d.front.push_back(Rect(x - 7, y - 2.5, x + 7, y + 2.5, key));
        d.front.push_back(Text(x, y, keys[i], 1.5, kWhite));
    }
    d.front.push_back(Text(0, -14, "7200MA", 4.0, kWhite));
    d.front.push_back(Text(0, -22, "440V CLASS 5.4HP", 2.4, kWhite));
    d.front.push_back(Text(0, -28, "INPUT 3PH 380-460V 50/60Hz", 2.0, kWhite));
    d.front.push_back(Text(0, -33, "OUTPUT 3PH 0-460V 0-400Hz", 2.0, kWhite));
    PowerLamp(d, 38, 47);
    return d;
}

DeviceTable MitsubishiS500() {
    DeviceTable d = Begin("Converter/Mitsubishi_S500",
                          "the Mitsubishi FR-S540E-0.75K frequency converter (3~ 380-480 V, 0.75 kW)",
                          40, 64, {0.86f, 0.87f, 0.85f}, 2.4);
    // The supply first: the converter takes the first three inputs that carry power as its supply.
    Strip(d, {{"R", "R", "P I - 380"}, {"S", "S", "P I - 380"}, {"T", "T", "P I - 380"},
              {"U", "U", "P O - 380"}, {"V", "V", "P O - 380"}, {"W", "W", "P O - 380"}},
          -30, 12, -55, 7, Side::Above);
    // Names and markings cross over here: the terminal named "2" is printed STR, while the one
    // printed 2 is named VIN. Wiring and rules must use the name, not what the picture shows.
    Strip(d, {{"1", "STF", "B B - 0"}, {"2", "STR", "B B - 0"}, {"24VG", "SD", "B B - 0"},
              {"VIN", "2", "PD I - 10/0"}, {"GND1", "5", "PD I - 0"}},
          -28, 14, 55, 6, Side::Below);
    // This assignment replaces the whole list, so Readout and PowerLamp have to come after it or
    // their shapes would be lost. Terminals are kept in a list of their own and are not affected.
    d.front = {Rect(-36, -42, 36, 44, {0.30f, 0.31f, 0.33f}),
               Text(0, 38, "MITSUBISHI", 3.2, kWhite),
               Rect(-26, 8, 26, 30, {0.16f, 0.17f, 0.18f}),
               Rect(-22, 18, 10, 27, kInk),
               Disc(18, 21, 5, kSteel), Ring(18, 21, 5, kInk),
               Rect(-22, 10, -12, 15, kDark), Text(-17, 12.5, "RUN", 1.6, kWhite),
               Rect(-9, 10, 3, 15, kDark), Text(-3, 12.5, "STOP", 1.6, kWhite),
               Text(0, -12, "FR-S540E-0.75K", 3.0, kWhite),
               Text(0, -19, "3PH 380-480V 50/60Hz", 2.2, kWhite),
               Text(0, -25, "0.75kW", 2.2, kWhite)};
    // The position is the middle of the display window: its rectangle runs from -22 to 10 and from
    // 18 to 27, which gives -6 and 22.5. Moving the window means moving this point as well.
    Readout(d.front, -6, 22.5, "0.00", 4.4);
    PowerLamp(d, 30, 38);
    return d;
}

DeviceTable LGiS5() {
    DeviceTable d = Begin("Converter/LG_iS5",
                          "the LG SV-iS5 frequency converter (3~ 380-460 V, 0.75 kW)",
                          56, 70, {0.80f, 0.81f, 0.80f}, 2.2);
    // B1 and B2 stand between the supply and the outputs, so the outputs start at the sixth place,
    // x = -42 + 12 * 5 = 18. The supply definitions list 380 and 220, the outputs 380 alone.
    Strip(d, {{"R", "R", "P I - 380/220"}, {"S", "S", "P I - 380/220"}, {"T", "T", "P I - 380/220"},
              {"B1", "B1", "B B - 0"}, {"B2", "B2", "B B - 0"},
              {"U", "U", "P O - 380"}, {"V", "V", "P O - 380"}, {"W", "W", "P O - 380"}},
          -42, 12, -61, 7, Side::Above);
    // Two terminals are both printed CM, and only the names CM1 and CM2 tell them apart. The
    // eleven terminals at steps of 9.5 run from -47.5 to 47.5, so a twelfth needs a new start or
    // step.
    Strip(d, {{"FX", "FX", "B B - 0"}, {"RX", "RX", "B B - 0"}, {"CM1", "CM", "S I - 24"}, {"CM2", "CM", "S I - 24"},
              {"V1", "V1", "PD I - 10/0"}, {"5G", "5G", "PD I - 0"}, {"AXA", "AXA", "B B - 0"},
              {"AXC", "AXC", "B B - 0"}, {"30A", "30A", "B B - 0"}, {"30B", "30B", "B B - 0"},
              {"30C", "30C", "B B - 0"}},
          -47.5, 9.5, 61, 5, Side::Below);
    d.front = {Rect(-50, -48, 50, 52, {0.22f, 0.24f, 0.28f}),
               Text(0, 45, "LG", 4.0, kWhite),
               Rect(-24, 14, 24, 34, kDark),
               Rect(-20, 24, 12, 31, kInk),
               Rect(-20, 16, -10, 21, kSteel), Text(-15, 18.5, "RUN", 1.5, kInk),
               Rect(-7, 16, 5, 21, kSteel), Text(-1, 18.5, "STOP", 1.5, kInk),
               Text(0, -10, "SV-iS5", 4.0, kWhite),
               Text(0, -18, "INPUT 3PH 380-460V 50/60Hz", 2.0, kWhite),
               Text(0, -24, "0.75kW", 2.0, kWhite)};
    Readout(d.front, -4, 27.5, "0.00", 4.0);
    PowerLamp(d, 42, 45);
    return d;
}

DeviceTable Teco7200CX() {
    DeviceTable d = Begin("Converter/7200CX",
                          "the TECO 7200CX frequency converter (3~ 200-230 V, 200 V class 0.75 kW)",
                          38, 60, {0.84f, 0.85f, 0.83f}, 2.2);
    Strip(d, {{"R/L1", "R/L1", "P I - 220"}, {"S/L2", "S/L2", "P I - 220"}, {"T/L3", "T/L3", "P I - 220"},
              {"U/T1", "U/T1", "P O - 220"}, {"V/T2", "V/T2", "P O - 220"}, {"W/T3", "W/T3", "P O - 220"}},
          -30, 12, -52, 6, Side::Above);
    // The run inputs and COM share one definition here, so COM is not declared as an output the
    // way 24VG is on the 7200MA.
    Strip(d, {{"1", "1", "B B - 0"}, {"2", "2", "B B - 0"}, {"COM", "COM", "B B - 0"}, {"VIN", "VIN", "B B - 0"},
              {"GND", "GND", "B B - 0"}},
          -28, 14, 52, 5, Side::Below);
    // The knob is a disc with a ring, and its pointer is a line from the centre straight up to y =
    // 21, inside the radius of 6.
    d.front = {Rect(-34, -40, 34, 44, {0.28f, 0.30f, 0.33f}),
               Text(0, 39, "TECO", 3.4, kWhite),
               // The digital operator: 4-digit LED, keys and the frequency knob.
               Rect(-26, 4, 26, 32, kDark),
               Rect(-22, 22, 6, 29, kInk),
               Disc(16, 16, 6, kSteel), Ring(16, 16, 6, kInk), Line(16, 16, 16, 21, kInk, 2),
               Rect(-22, 13, -12, 18, kSteel), Text(-17, 15.5, "DSPL", 1.4, kInk),
               Rect(-9, 13, 1, 18, kSteel), Text(-4, 15.5, "RUN", 1.4, kInk),
               Rect(-22, 6, -12, 11, kSteel), Text(-17, 8.5, "PRG", 1.4, kInk),
               Rect(-9, 6, 1, 11, kSteel), Text(-4, 8.5, "STOP", 1.4, kInk),
               Text(0, -12, "7200CX", 3.6, kWhite),
               Text(0, -19, "200V CLASS 0.75kW", 2.2, kWhite),
               Text(0, -25, "INPUT 3PH 200-230V 50/60Hz", 1.9, kWhite)};
    Readout(d.front, -8, 25.5, "0.0", 4.0);
    PowerLamp(d, 28, 39);
    return d;
}

DeviceTable Veich() {
    DeviceTable d = Begin("Converter/VEICH",
                          "the VEICH frequency converter (3~ 380 V)",
                          44, 62, {0.88f, 0.88f, 0.86f}, 2.2);
    Strip(d, {{"R", "R", "P I - 380"}, {"S", "S", "P I - 380"}, {"T", "T", "P I - 380"},
              {"U", "U", "P O - 380"}, {"V", "V", "P O - 380"}, {"W", "W", "P O - 380"}},
          -30, 12, -54, 7, Side::Above);
    // The X terminals take 24 or 0, the two levels that P24 and M list singly. The names are not a
    // run of numbers: X5 is followed by X10, X100 and X101.
    Strip(d, {{"P24", "P24", "PD I - 24"}, {"M", "M", "PD I - 0"}, {"X3", "X3", "PD I - 24/0"}, {"X4", "X4", "PD I - 24/0"},
              {"X5", "X5", "PD I - 24/0"}, {"X10", "X10", "PD I - 24/0"}, {"X100", "X100", "PD I - 24/0"},
              {"X101", "X101", "PD I - 24/0"}},
          -35, 10, 54, 5, Side::Below);
    d.front = {Rect(-40, -42, 40, 44, {0.18f, 0.32f, 0.52f}),
               Text(0, 38, "VEICH", 3.6, kWhite),
               Rect(-22, 10, 22, 30, kDark),
               Rect(-18, 20, 14, 27, kInk),
               Text(0, -12, "3PH 380V 50/60Hz", 2.4, kWhite)};
    Readout(d.front, -2, 23.5, "0.00", 4.0);
    PowerLamp(d, 34, 38);
    return d;
}

DeviceTable Omron3G3JZ() {
    DeviceTable d = Begin("Converter/Omron3G3JZA2007",
                          "the Omron 3G3JZ-A2007 frequency converter (3~ 200-230 V, 200 V class 0.75 kW)",
                          40, 62, {0.86f, 0.86f, 0.84f}, 2.2);
    // Start and step are the same as for the control strip below, so the six terminals of one edge
    // line up with the six of the other.
    Strip(d, {{"R/L1", "R/L1", "P I - 220"}, {"S/L2", "S/L2", "P I - 220"}, {"T/L3", "T/L3", "P I - 220"},
              {"U/T1", "U/T1", "P O - 220"}, {"V/T2", "V/T2", "P O - 220"}, {"W/T3", "W/T3", "P O - 220"}},
          -30, 12, -54, 6, Side::Above);
    // The run inputs and their common (an output of the converter, so a bridged input joins its
    // net), then the frequency reference input.
    Strip(d, {{"S1", "S1", "S I - 24"}, {"S2", "S2", "S I - 24"}, {"S4", "S4", "S I - 24"}, {"SC", "SC", "S O SC 24"},
              {"A1", "A1", "PD I - 10/0"}, {"AC", "AC", "PD I - 0"}},
          -30, 12, 54, 5, Side::Below);
    d.front = {Rect(-36, -42, 36, 46, {0.24f, 0.25f, 0.27f}),
               Text(0, 40, "OMRON", 3.6, kWhite),
               Rect(-24, 8, 24, 32, kDark),
               Rect(-20, 21, 8, 29, kInk),
               Disc(15, 18, 5, kSteel), Ring(15, 18, 5, kInk),
               Rect(-20, 11, -11, 16, kSteel), Text(-15.5, 13.5, "RUN", 1.4, kInk),
               Rect(-8, 11, 3, 16, kSteel), Text(-2.5, 13.5, "STOP", 1.4, kInk),
               Text(0, -10, "3G3JZ-A2007", 3.4, kWhite),
               Text(0, -17, "3PH 200-230V 50/60Hz", 2.0, kWhite),
               Text(0, -23, "0.75kW", 2.0, kWhite)};
    Readout(d.front, -6, 25, "0.0", 4.0);
    PowerLamp(d, 30, 40);
    return d;
}

DeviceTable SinamicsV10() {
    DeviceTable d = Begin("Converter/SINAMICS_V10",
                          "the Siemens SINAMICS V10 frequency converter (3~ 380-480 V)",
                          44, 62, {0.78f, 0.80f, 0.82f}, 2.2);
    // Both earth terminals are printed PE and differ only in name. They come last, so the supply
    // and output phases keep the first six places.
    Strip(d, {{"L1", "L1", "P I - 380/220"}, {"L2", "L2", "P I - 380/220"}, {"L3", "L3", "P I - 380/220"},
              {"U", "U", "P O - 380"}, {"V", "V", "P O - 380"}, {"W", "W", "P O - 380"},
              {"PE1", "PE", "G B - 0"}, {"PE2", "PE", "G B - 0"}},
          -35, 10, -54, 6, Side::Above);
    // The third field of an "S O" definition repeats the terminal's own name, so renaming DO1 or
    // DO2 means changing it in both places. A13 to A18 are printed without their letter.
    Strip(d, {{"DO1", "DO1", "S O DO1 24"}, {"DO2", "DO2", "S O DO2 24"}, {"A13", "13", "B B - 0"}, {"A14", "14", "B B - 0"},
              {"A15", "15", "B B - 0"}, {"A16", "16", "B B - 0"}, {"A17", "17", "B B - 0"}, {"A18", "18", "B B - 0"}},
          -35, 10, 54, 5, Side::Below);
    d.front = {Rect(-40, -42, 40, 46, {0.16f, 0.36f, 0.40f}),
               Text(0, 40, "SIEMENS", 3.4, kWhite),
               Rect(-22, 10, 22, 30, kDark),
               Rect(-18, 20, 14, 27, kInk),
               Text(0, -10, "SINAMICS V10", 3.4, kWhite),
               Text(0, -17, "3AC 380-480V 50/60Hz", 2.0, kWhite)};
    Readout(d.front, -2, 23.5, "0.00", 4.0);
    PowerLamp(d, 34, 40);
    return d;
}

}  // namespace

// Appends to what the caller's vector already holds and leaves those entries alone. A new
// converter needs its own function and a line here, as nothing else in this file puts a table into
// the list.
void AddCabinetConverters(std::vector<DeviceTable>& tables) {
    tables.push_back(Teco7200MA());
    tables.push_back(MitsubishiS500());
    tables.push_back(LGiS5());
    tables.push_back(Teco7200CX());
    tables.push_back(Veich());
    tables.push_back(Omron3G3JZ());
    tables.push_back(SinamicsV10());
}

}  // namespace components
