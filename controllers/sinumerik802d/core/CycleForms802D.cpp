/*
 * Builds the table of cycle forms once, on first use, and looks forms up in it by id. The short
 * helpers N, D and C each make one row, Drilling and Slot make row lists that several cycles
 * share, and Form joins the rows with their pictures. BuildForms puts these together, and
 * CycleForms802D keeps the result for the rest of the program, so pointers from FindCycleForm802D
 * stay usable. Row order matters: the picture lists name rows by index, and the editor numbers its
 * fields the same way.
 */
#include "controllers/sinumerik802d/core/CycleForms802D.h"

#include "controllers/sinumerik802s/controls/CycleCallText.h"

#include <initializer_list>
#include <utility>

namespace sinumerik {

namespace {

using Items = std::vector<std::string>;

// A number row that starts empty. The braces fill CycleRow802D by position, so a change in the
// order of its members has to be carried over to N, D and C; picture comes last, is left out here
// and is set by Form.
CycleRow802D N(const char* label, const char* help) { return {label, false, "", kCycleEmpty802D, {}, 0, help}; }
// A number row with a default. Text and value must state the same number, because the editor shows
// the text first but reprints the field from the value when the row is left: "1.00000" with 1
// turns into "1.000".
CycleRow802D D(const char* label, const char* help, const char* text, double value) {
    return {label, false, text, value, {}, 0, help};
}
// A choice row. The selected argument is an index into items, not the item's text: {"40", "41",
// "42"} with 1 starts on "41".
CycleRow802D C(const char* label, const char* help, Items items, int selected) {
    return {label, true, "", kCycleEmpty802D, std::move(items), selected, help};
}

struct OtherPicture {
    int picture;
    std::vector<int> rows;
};

CycleForm802D Form(int id, const char* name, int family, int firstPicture, std::vector<CycleRow802D> rows,
                   std::initializer_list<OtherPicture> others = {}) {
    // Every row first gets the form's first picture, then the lists in others overwrite single
    // rows. A row named in no list therefore keeps the first picture, and a row named in two lists
    // would get the later one.
    for (CycleRow802D& row : rows) row.picture = firstPicture;
    // The row numbers are used as indexes without a check, so each must be below the number of
    // rows in the form. Inserting a row means shifting the numbers behind it.
    for (const OtherPicture& other : others)
        for (int r : other.rows) rows[size_t(r)].picture = other.picture;
    // The fifth member is insertsCall: false for CYCLE90, HOLES1 and HOLES2, true for the others.
    return {id, name, family, firstPicture, id != 90 && id != kHoles1 && id != kHoles2, std::move(rows)};
}

// Rows 0..4 of every drilling and boring cycle. DP and DPR both start empty: the cycle refuses two
// depths given that disagree, so a shown 0 for DPR beside a typed DP made every call a refusal.
std::vector<CycleRow802D> Drilling(std::initializer_list<CycleRow802D> more) {
    std::vector<CycleRow802D> rows = {N("RTP", "RETRACTPLANEABS"), N("RFP", "REFPLANEABS"), N("SDIS", "SAFEPLANE"),
                                      N("DP", "FINALDRILLDEPTHABS"), N("DPR", "FINALDRILLDEPTHRELREFPLANE")};
    // The cycle's own rows follow the five shared ones, so the first of them has index 5: in
    // CYCLE83 FDEP is row 5 and DTB is row 8.
    rows.insert(rows.end(), more);
    return rows;
}

CycleRow802D Dtb() { return N("DTB", "DWELLTIMEINDEPTH"); }
CycleRow802D Sdir() { return C("SDIR", "M34", {"3", "4"}, 0); }

const Items kPocketVari = {"1", "2", "11", "12", "21", "22", "31", "32"};
const Items kApproach = {"1", "2", "3", "11", "12", "13"};

// SLOT1 and SLOT2 have the same 22 rows in the same order; arcs changes labels and help keys only.
// This is why one picture list, kSlotPictureRows, fits both.
std::vector<CycleRow802D> Slot(bool arcs) {
    return {N("_RTP", "RETRACTPLANEABS"),
            N("_RFP", "REFPLANEABS"),
            N("_SDIS", "SAFEPLANE"),
            N("_DP", arcs ? "ARCSLOTDEPTHABS" : "SLOTDEPTHABS"),
            N("_DPR", arcs ? "ARCSLOTDEPTHREF" : "SLOTDEPTHREF"),
            N("_NUM", "ARCSLOTNUM"),
            N(arcs ? "_AFSL" : "_LENG", arcs ? "ARCSLOTLENANGLE" : "SLOTLENGH"),
            N("_WID", arcs ? "ARCSLOTWID" : "SLOTWIDTH"),
            N("_CPA", arcs ? "ARCSLOTCENPTX" : "RETRACTCENPTX"),
            N("_CPO", arcs ? "ARCSLOTCENPTY" : "RETRACTCENPTY"),
            N("_RAD", "CIRCLERADIUS"),
            N("_STA1", "STARTANGLE"),
            N("_INDA", "INCANGLE"),
            N("_FFD", "FEEDRATEDEPTH"),
            N("_FFP1", "FEEDRATEFORMILLING"),
            N("_MID", "POCKETMAXFEED"),
            C("_CDIR", "SLOTMILLINGDIR", {"2", "3"}, 1),
            N("_FAL", "FINISHINGALLOWANCE"),
            C("_VARI", "SLOTMILLTYPE", {"0", "1", "2"}, 2),
            N("_MIDF", "MAXFINISHFEED"),
            N("_FFP2", "SLOTFEEDRATEFINISH"),
            N("_SSF", "SLOTFEEDSPEEDFINISH")};
}

// Rows 0 to 4 and row 15 (_MID) are left out and keep the form's first picture.
const std::vector<int> kSlotPictureRows = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21};

std::vector<CycleForm802D> BuildForms() {
    std::vector<CycleForm802D> forms;
    // The form has 16 rows, 0 to 15, which just fit the editor's view, so no scroll bar shows.
    // Rows 0 to 3, 9 (MID) and 12 (FALD) stay on picture 16947.
    forms.push_back(Form(71, "CYCLE71", 2, 16947,
                         {N("RTP", "RETRACTPLANEABS"), N("RFP", "REFPLANEABS"), N("SDIS", "SAFEPLANE"),
                          N("DP", "DEPTHABS"), N("PA", "RECTSTPOINTX"), N("PO", "RECTSTPOINTY"), N("LENG", "RECTLENX"),
                          N("WID", "RECTLENY"), N("STA", "ANGLEBT12"), N("MID", "POCKETMAXFEED"),
                          N("MIDA", "POCKETMAXWID"), N("FDP", "POCKETRETRACTPATH"), N("FALD", "POCKETFINISH"),
                          N("FFPI", "FEEDRATEFORMILLING"),
                          C("VARI", "AXISMILLING", {"11", "12", "21", "22", "31", "32", "41", "42"}, 0),
                          N("FDPI", "OVERPATHDIR")},
                         {{16948, {4, 5, 6, 7, 8, 10, 11, 13, 14, 15}}}));
    // With 17 rows this form needs the scroll bar. _VARI starts at index 2, which is "11", and _RL
    // at index 1, which is "41". Row 11 is _RL and has a picture to itself, 16951.
    forms.push_back(Form(72, "CYCLE72", 2, 16949,
                         {N("_KNAME", "SUBROUTINENAME"), N("_RTP", "RETRACTPLANEABS"), N("_RFP", "REFPLANEABS"),
                          N("_SDIS", "SAFEPLANE"), N("_DP", "DEPTHABS"), N("_MID", "POCKETMAXFEED"),
                          N("_FAL", "FINISHEDGE"), N("_FALD", "POCKETFINISH"), N("_FFPI", "FEEDRATEFORMILLING"),
                          N("_FFD", "FEEDRATEDEPTH"),
                          C("_VARI", "RETRACTPATHMILLING",
                            {"1", "2", "11", "12", "101", "102", "111", "112", "201", "202", "211", "212", "301", "302",
                             "311", "312"},
                            2),
                          C("_RL", "COUNTER4241", {"40", "41", "42"}, 1), C("_AS1", "APPROACHMETHOD", kApproach, 0),
                          N("_LP1", "APPROACHLINER"), N("_FF3", "RETRACTRATE"), C("_AS2", "RETRACTMETHOD", kApproach, 0),
                          N("_LP2", "RETRACTLINER")},
                         {{16950, {1, 2, 3, 4, 5, 7}}, {16951, {11}}}));
    forms.push_back(Form(81, "CYCLE81", 1, 16954, Drilling({})));
    // DTB starts as a typed 0 here and in CYCLE89, whereas Dtb() leaves the row empty, which the
    // editor reports as kCycleEmpty802D.
    forms.push_back(Form(82, "CYCLE82", 1, 16954, Drilling({D("DTB", "DWELLTIMEINDEPTH", "0.000", 0)})));
    // VRR1 lists "1" before "0", so index 0 selects "1"; index and item text must not be mixed up.
    forms.push_back(Form(83, "CYCLE83", 1, 16955,
                         Drilling({N("FDEP", "DRILLDEPTHABS"), N("FDPR", "DRILLDEPTHREF"),
                                              N("DAM", "DECRESSAMOUNT"), Dtb(), N("DTS", "DWELLATSTART"),
                                              D("FRF", "FEEDRATECONST", "1.00000", 1),
                                              C("VRR1", "MILLTYPE", {"1", "0"}, 0)})));
    // SDAC starts on "5" here but on "4" in CYCLE840, as the two lists are ordered differently
    // while both select index 0.
    forms.push_back(Form(84, "CYCLE84", 4, 16956,
                         Drilling({Dtb(), C("SDAC", "ROTATEAFTERCYCLE", {"5", "4", "3"}, 0),
                                              N("MPIT", "THREADSIZE"), N("PIT", "THREADLEAD"),
                                              N("POSS", "SPINDLESTOPANGLE"), N("SST", "TAPPINGSPEED"),
                                              N("SST1", "RETRACTSPEED")})));
    // MPIT is a list to choose from here, while CYCLE84 has it as a number row, so its content is
    // found in m_choices and not in m_values.
    forms.push_back(Form(840, "CYCLE840", 4, 16957,
                         Drilling({Dtb(), C("SDR", "RETRACTDIRECTION", {"3", "4", "0"}, 0),
                                   C("SDAC", "ROTATEAFTERCYCLE", {"4", "5", "3"}, 0),
                                   C("ENC", "TAPPINGMETHOD", {"1", "0"}, 0),
                                   C("MPIT", "THREADSIZE",
                                     {"", "48", "0", "3", "3.5", "4", "6", "7", "8", "10", "12", "14", "16", "18", "20",
                                      "24", "27", "30", "33", "36", "39", "42", "45"},
                                     0),
                                   N("PIT", "THREADLEAD")})));
    forms.push_back(Form(85, "CYCLE85", 3, 16958,
                         Drilling({Dtb(), N("FFR", "FEEDRATE"), N("RFF", "RETRACTFEEDRATE")})));
    forms.push_back(Form(86, "CYCLE86", 3, 16959,
                         Drilling({Dtb(), Sdir(), N("RPA", "RETRACTPATHX"), N("RPO", "RETRACTPATHY"),
                                            N("RPAP", "RETRACTPATHINUSE"), N("POSS", "SPINDLESTOPANGLE")})));
    // Without a DTB row SDIR moves up to row 5; in CYCLE86 and CYCLE88 it is row 6.
    forms.push_back(Form(87, "CYCLE87", 3, 16960, Drilling({Sdir()})));
    forms.push_back(Form(88, "CYCLE88", 3, 16960, Drilling({Dtb(), Sdir()})));
    forms.push_back(Form(89, "CYCLE89", 3, 16960, Drilling({D("DTB", "DWELLTIMEINDEPTH", "0.000", 0)})));
    // Row 10 (TYPTH) is missing from the list on purpose of the table: like rows 0 to 4 it shows
    // picture 16952.
    forms.push_back(Form(90, "CYCLE90", 2, 16952,
                         {N("RTP", "RETRACTPLANEABS"), N("RFP", "REFPLANEABS"), N("SDIS", "SAFEPLANE"),
                          N("DP", "THREADDEPTH"), N("DPR", "THREADREFPLANE"), N("DIATH", "THREADOUTDIA"),
                          N("KDIAM", "THREADINDIA"), N("PIT", "THREADINVALUE"), N("FTR", "THREADCUTFEEDRATE"),
                          C("CDIR", "THREADMILLDIR", {"2", "3"}, 0), C("TYPTH", "THREADTYPE", {"0", "1"}, 0),
                          N("CPA", "THREADCENPTX"), N("CPO", "THREADCENPTY")},
                         {{16953, {5, 6, 7, 8, 9, 11, 12}}}));
    // No further pictures are given, so 16961 stays up for all six rows. NUM starts at 1, the
    // other rows empty.
    forms.push_back(Form(kHoles1, "HOLES1", 5, 16961,
                         {N("SPDA", "REFREENCEPTX"), N("SPCO", "REFREENCEPTY"), N("STA1", "PLANETOXANGLE"),
                          N("FDIS", "DISTBTREFTOFRTHOLE"), N("DBH", "DISTBTHOLES"), D("NUM", "HOLENUM", "1", 1)}));
    forms.push_back(Form(kHoles2, "HOLES2", 5, 16962,
                         {N("CDA", "HOLECENTERX"), N("CPO", "HOLECENTERY"), N("RAD", "CIRCLERADIUS"),
                          N("STA1", "STARTANGLE"), D("INDA", "INCANGLE", "0.000", 0), D("NUM", "HOLENUM", "1", 1)}));
    // The longest form, with 23 rows; the editor's kRows must not be smaller, because SetupCycle
    // indexes its arrays by row. _VARI starts at index 2 of kPocketVari, "11". Rows 0 to 3, 10, 12
    // and 20 to 22 keep picture 16963.
    forms.push_back(Form(kPocket3, "POCKET3", 6, 16963,
                         {N("_RTP", "RETRACTPLANEABS"), N("_RFP", "REFPLANEABS"), N("_SDIS", "SAFEPLANE"),
                          N("_DP", "POCKETDEPTH"), N("_LENG", "POCKETLENGTH"), N("_WID", "POCKETWIDTH"),
                          N("_CRAD", "CORNERRADIUS"), N("_PA", "REFREENCEPTX"), N("_PO", "REFREENCEPTY"),
                          N("_STA", "ANGLEBT12"), N("_MID", "POCKETMAXFEED"), N("_FAL", "FINISHEDGE"),
                          N("_FALD", "FINISHALLOWANCE"), N("_FFP1", "FEEDRATEFORMILLING"), N("_FFD", "FEEDRATEDEPTH"),
                          C("_CDIR", "MILLINGDIR", {"0", "1", "2", "3"}, 0), C("_VARI", "MILLMETHOD", kPocketVari, 2),
                          N("_MIDA", "MAXWIDTHINC"), N("_AP1", "LENGTHALLOWANCEINC"), N("_AP2", "WIDTHALLOWANCEINC"),
                          N("_AD", "DEPTHALLOWANCEINC"), N("_RAD1", "INSERTALLOWANCE"), N("_DP1", "APPROACHDEPTH")},
                         {{16964, {4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19}}}));
    // One radius row, _PRAD, stands where POCKET3 has _LENG, _WID and _CRAD, and _STA and _AP2 are
    // absent. That makes 19 rows with other indexes, so the picture list of POCKET3 cannot be
    // reused.
    forms.push_back(Form(kPocket4, "POCKET4", 6, 16963,
                         {N("_RTP", "RETRACTPLANEABS"), N("_RFP", "REFPLANEABS"), N("_SDIS", "SAFEPLANE"),
                          N("_DP", "POCKETDEPTH"), N("_PRAD", "POCKETRADIUS"), N("_PA", "POCKETCPX"),
                          N("_PO", "POCKETCPY"), N("_MID", "POCKETMAXFEED"), N("_FAL", "FINISHEDGE"),
                          N("_FALD", "FINISHALLOWANCE"), N("_FFP1", "FEEDRATEFORMILLING"), N("_FFD", "FEEDRATEDEPTH"),
                          C("_CDIR", "MILLINGDIR", {"0", "1", "2", "3"}, 0), C("_VARI", "MILLMETHOD", kPocketVari, 2),
                          N("_MIDA", "MAXWIDTHINC"), N("_AP1", "PLANEALLOWANCEINC"), N("_AD", "DEPTHALLOWANCEINC"),
                          N("_RAD1", "THREADINSERTRADIUS"), N("_DP1", "APPROACHDEPTH")},
                         {{16965, {4, 5, 6, 8, 10, 11, 12, 13, 14, 15}}}));
    forms.push_back(Form(kSlot1, "SLOT1", 7, 16963, Slot(false), {{16966, kSlotPictureRows}}));
    forms.push_back(Form(kSlot2, "SLOT2", 7, 16963, Slot(true), {{16967, kSlotPictureRows}}));
    // Rows 5 (NUM) to 13 (FFP1) share picture 16966 with SLOT1; rows 0 to 4 and 14 (MID) stay on
    // 16968.
    forms.push_back(Form(kLongHole, "LONGHOLE", 7, 16968,
                         {N("RTP", "RETRACTPLANEABS"), N("RFP", "REFPLANEABS"), N("SDIS", "SAFEPLANE"),
                          N("DP", "LONGHOLELENABS"), D("DPR", "LONGHOLEDEPTHREF", "0.00000", 0),
                          D("NUM", "LONGHOLENUM", "1", 1), N("LENG", "LONGHOLELENUN"), N("CPA", "SLOTCENPTX"),
                          N("CPO", "SLOTCENPTY"), N("RAD", "CIRCLERADIUS"), N("STA1", "STARTANGLE"),
                          D("INDA", "INCANGLE", "0.00000", 0), N("FFD", "FEEDRATEDEPTH"),
                          N("FFP1", "FEEDRATEFORMILLING"), N("MID", "POCKETMAXFEED")},
                         {{16966, {5, 6, 7, 8, 9, 10, 11, 12, 13}}}));
    return forms;
}

}  // namespace

const std::vector<CycleForm802D>& CycleForms802D() {
    // The table is built on the first call and not changed afterwards. BuildForms reads
    // kPocketVari, kApproach and kSlotPictureRows, which are set up at program start, so a first
    // call from another file's static initialiser could come too early.
    static const std::vector<CycleForm802D> forms = BuildForms();
    return forms;
}

const CycleForm802D* FindCycleForm802D(int id) {
    // A linear search by id, so the order of the forms in the table does not affect the result.
    for (const CycleForm802D& form : CycleForms802D())
        if (form.id == id) return &form;
    return nullptr;
}

}  // namespace sinumerik
