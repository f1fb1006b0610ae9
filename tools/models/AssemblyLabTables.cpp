// The assembly lab's ball-screw feed unit "screw" with its libraries, in the sizes of the real
// parts (millimetres): an SFU1605 ball screw in a BK12 fixed and a BF12 floating support on a base
// plate, its flanged nut in a nut housing, and a 400 W servo with a 60 mm flange driving it through
// a jaw coupling. The screw axis runs along X at a height of 35 above the plate. Parts are drawn
// in their own frames where the model places several of them or a tool works on them.
#include "AssemblyLabTable.h"

#include <sstream>

namespace {

// Colour and material of the library files: "COLOR=r g b|MAT=n".
#define CAST "COLOR=72 86 98|MAT=12"
// These are macros rather than constants because the rows below rely on the joining of adjacent
// string literals: "FILE=bk12_spacer.stp|" STEEL becomes one text ending in "|COLOR=190 192
// 198|MAT=8". A macro's text neither starts nor ends with "|", so the row has to supply the bar
// before it, and another one after it when more keys follow. Without the bar two keys run together
// into one value, and the code still builds. Rows of the REF classes take no colour at all.
#define STEEL "COLOR=190 192 198|MAT=8"
// The ball screw's row adds ON_X_AXIS("23") after this colour, where the wrench grips. The two
// flats are cut from X 20 over a length of 6, so their middle is 23, and they leave 10 across,
// which is the jaw of the 10 wrench. In the macro the turn of 90 about Y lays the tool's Z along X
// but points its handle down; the half turn about X brings it up again. The shift comes last,
// since the turns are about the origin.
#define CHROME "COLOR=210 214 220|MAT=14"
// Two of these parts take screws along X, and the screws' places follow from the holes. The
// motor's four lie on a 70 mm circle around the axis at height 35: 35 * cos 45 = 24.75, so Y is
// 24.75 or -24.75 and Z is 59.75 or 10.25. The turn of -90 about Y points the head to -X. With the
// tip at -26 and a 16 mm shank the head seats at -42, the outer face of the 8 mm flange that ends
// at -34.
#define ALU "COLOR=196 200 206|MAT=15"
// The painted parts are the supports, and the places inside them form a chain along X. In the BK12
// the lock nut covers 27 to 35, the cover 35 to 39, the bearings 43 to 51 and 51 to 59, and the
// spacer 59 to 62, where the screw's 14 mm shoulder begins. In the BF12 the bearing covers 374 to
// 382 and the circlip sits at 382, in the screw's groove. A changed width in one recipe moves
// every later place.
#define PAINT "COLOR=40 96 150|MAT=6"
// Copies such as ISO4762_M5X16*1 to *10 share one library row, so colour, file and tool position
// are set once for all of them. A screw's origin is its tip, so its place is the seat's height
// less the shank. On the supports, 10 of pad, 10 of foot and 1 of washer put the seat at 21, and
// 21 - 16 = 5. On the motor bracket, 12 of foot and 1.6 of washer give 13.6, and 13.6 - 20 = -6.4.
#define BLACK "COLOR=36 36 40|MAT=11"
// The macro does not touch the word BEARING inside quotes: "TYPE=BEARING" in the model's library
// and "NAME=BEARING" in comm.ini are plain texts that have to agree with each other. The two
// bearing rows turn the hammer differently. For BRG7001 the turn of -90 about Y already leaves the
// handle up. BRG6001 is struck on its other face, at X 8, and the opposite turn leaves the handle
// down, so a half turn about X follows.
#define BEARING "COLOR=150 156 164|MAT=7"
// Used by the hammer alone, which shows how a part reaches its tool: the part row names the entry
// COPPERHAMMER, the entry's MODELID names COPPERHAMMER_MODEL, and that model's row holds the file
// and this colour. A suffix as in HEXKEY4@P2 selects the tool's second working position, so that
// model needs WORKPOSNUM=2 and POS2TRANS keys.
#define COPPER "COLOR=200 110 60|MAT=2"

// The tools turn about Z at the origin: a screw's head and a nut's middle lie there. Parts along
// X turn the tool's Z onto X, its handle up.
#define ON_X_AXIS(x) "TOOLTRANS1=ROT 0 0 0 0 1 0 90|TOOLTRANS2=ROT 0 0 0 1 0 0 180|TOOLTRANS3=TRANS " x " 0 0"

// The four blocks fill AssemblyLab by position: shapes, indexes, tools, models. The tables refer
// to each other by text only, so the compiler does not notice a misspelt id: BK12UNIT, for one,
// stands in the library's COMP class, in the components, in other units' dependencies and in the
// steps. Placed coordinates share one frame, with X 0 at the screw's motor end and Z 0 on the
// plate's top face. The steps respect the dependencies: the ball screw needs BRG7001*2, BRG6001
// and SFU1605NUT, so it comes after the three units that contain them.
const AssemblyLab kLab = {
    {
        // The model's own parts and outlines.
        {"screw/baseplate.stp",
         "box 440 120 15 -40 -60 -15; box 25 120 10 39 -60 0; box 20 120 10 368 -60 0; -cyl 4.2 22 51.5 23 -16 Z; "
         "-cyl 4.2 22 51.5 -23 -16 Z; -cyl 4.2 22 378 23 -16 Z; -cyl 4.2 22 378 -23 -16 Z; -cyl 5 16 -6 28 -16 Z; -cyl 5 16 -6 -28 -16 Z"},
        {"screw/ballscrew_sfu1605.stp",
         "cyl 10 20 0 0 0 X; cyl 12 42 20 0 0 X; cyl 14 4 62 0 0 X; cyl 16 306 66 0 0 X; cyl 12 16 372 0 0 X; "
         "-box 6 2 20 20 5 -10; -box 6 2 20 20 -7 -10; -tube 14 11 1.2 382 0 0 X"},
        {"screw/motor_bracket.stp",
         "box 10 80 75 -34 -40 0; box 40 80 12 -34 -40 0; -cyl 50.5 12 -35 0 35 X; -holes 4 5.5 70 12 -35 0 35 X; "
         "-cyl 6.6 14 -6 28 -1 Z; -cyl 6.6 14 -6 -28 -1 Z"},
        {"screw/bk12_housing.stp",
         "box 25 60 10 0 -30 -25; box 25 36 43 0 -18 -25; -cyl 28 27 -1 0 0 X; -cyl 5.5 12 12.5 23 -26 Z; -cyl 5.5 12 12.5 -23 -26 Z"},
        {"screw/bk12_spacer.stp", "tube 18 12 3 0 0 0 X"},
        {"screw/bk12_cover.stp", "box 4 36 36 0 -18 -18; -cyl 16 6 -1 0 0 X"},
        {"screw/bf12_housing.stp",
         "box 20 60 10 0 -30 -25; box 20 36 43 0 -18 -25; -cyl 28 22 -1 0 0 X; -cyl 5.5 12 10 23 -26 Z; -cyl 5.5 12 10 -23 -26 Z"},
        {"screw/nut_sfu1605.stp", "cyl 48 10 0 0 0 X; cyl 28 32 10 0 0 X; -cyl 16.5 44 -1 0 0 X; -holes 6 4.5 38 12 -1 0 0 X"},
        {"screw/nut_housing.stp", "box 40 70 46 0 -35 -23; -cyl 28.5 42 -1 0 0 X; -cyl 4.2 12 -1 19 0 X; -cyl 4.2 12 -1 -19 0 X"},
        {"screw/servo_400w.stp",
         "box 8 60 60 -8 -30 -30; cyl 52 102 -110 0 0 X; cyl 50 3 0 0 0 X; cyl 14 30 0 0 0 X; box 30 20 14 -70 -10 24; "
         "-holes 4 5.5 70 10 -9 0 0 X"},
        {"screw/ref/ref_baseplate.stp", "box 440 120 25 -40 -60 -15"},
        {"screw/ref/ref_ballscrew.stp", "cyl 16 388 0 0 0 X"},
        {"screw/ref/ref_motor_bracket.stp", "box 40 80 75 -34 -40 0"},
        {"screw/ref/ref_bk12_housing.stp", "box 25 60 43 0 -30 -25"},
        {"screw/ref/ref_bk12_spacer.stp", "cyl 18 3 0 0 0 X"},
        {"screw/ref/ref_bk12_cover.stp", "box 4 36 36 0 -18 -18"},
        {"screw/ref/ref_bf12_housing.stp", "box 20 60 43 0 -30 -25"},
        {"screw/ref/ref_nut_sfu1605.stp", "cyl 48 42 0 0 0 X"},
        {"screw/ref/ref_nut_housing.stp", "box 40 70 46 0 -35 -23"},
        {"screw/ref/ref_servo_400w.stp", "box 110 60 60 -110 -30 -30"},
        // The components' outlines, in place.
        {"screw/ref/ref_bk12_unit.stp", "box 37 60 43 27 -30 10"},
        {"screw/ref/ref_bf12_unit.stp", "box 21 60 43 368 -30 10"},
        {"screw/ref/ref_nut_unit.stp", "box 50 70 48 190 -35 11"},
        {"screw/ref/ref_motor_unit.stp", "box 160 60 60 -144 -30 5"},
        // The common library.
        {"comm/bearing/bearing_7001.stp", "tube 28 12 8 0 0 0 X; -tube 24.5 16 1 -0.5 0 0 X; -tube 24.5 16 1 7.5 0 0 X"},
        {"comm/bearing/bearing_6001.stp", "tube 28 12 8 0 0 0 X; -tube 25 15 1.5 -0.5 0 0 X; -tube 25 15 1.5 7 0 0 X"},
        {"comm/nut/locknut_m12x1.stp",
         "tube 22 12 8 0 0 0 X; -box 10 3 4 -1 -1.5 9; -box 10 3 4 -1 -1.5 -13; -box 10 4 3 -1 9 -1.5; -box 10 4 3 -1 -13 -1.5"},
        {"comm/circlip/circlip_din471_12.stp", "tube 17 11 1 0 0 0 X; -box 3 6 5 -1 -3 4.5"},
        {"comm/coupling/coupling_jaw_d25.stp", "cyl 25 30 0 0 0 X; -cyl 14 13 -1 0 0 X; -cyl 10 13 18 0 0 X; -tube 27 21 2 14 0 0 X"},
        {"comm/ref/ref_bearing_7001.stp", "cyl 28 8 0 0 0 X"},
        {"comm/ref/ref_bearing_6001.stp", "cyl 28 8 0 0 0 X"},
        {"comm/ref/ref_locknut_m12x1.stp", "cyl 22 8 0 0 0 X"},
        {"comm/ref/ref_circlip_din471_12.stp", "cyl 17 1 0 0 0 X"},
        {"comm/ref/ref_coupling_jaw_d25.stp", "cyl 25 30 0 0 0 X"},
        // The standard library: screws along Z, the tip at the origin and the head on top.
        {"stdandard/screw/iso4762_m5x16.stp", "cyl 5 16 0 0 0 Z; cyl 8.5 5 0 0 16 Z; -cyl 4.6 3 0 0 18.5 Z"},
        {"stdandard/screw/iso4762_m6x20.stp", "cyl 6 20 0 0 0 Z; cyl 10 6 0 0 20 Z; -cyl 5.7 3.5 0 0 22.6 Z"},
        {"stdandard/washer/iso7089_5.stp", "tube 10 5.3 1 0 0 0 Z"},
        {"stdandard/washer/iso7089_6.stp", "tube 12 6.4 1.6 0 0 0 Z"},
        {"stdandard/ref/ref_iso4762_m5x16.stp", "cyl 8.5 21 0 0 0 Z"},
        {"stdandard/ref/ref_iso4762_m6x20.stp", "cyl 10 26 0 0 0 Z"},
        {"stdandard/ref/ref_iso7089_5.stp", "cyl 10 1 0 0 0 Z"},
        {"stdandard/ref/ref_iso7089_6.stp", "cyl 12 1.6 0 0 0 Z"},
        // The tools, each working about Z at the origin: the wrench's jaw and the key's tip there,
        // the hammer's face there with the swing axis at its wrist (200, 0, 50).
        {"tools/wrench/openend_10.stp", "cyl 24 5 0 0 -2.5 Z; box 100 10 4 10 -5 -2; -box 20 10 7 -20 -5 -3.5; -cyl 11.6 7 0 0 -3.5 Z"},
        {"tools/wrench/hook_spanner_m12.stp", "tube 30 22.4 5 0 0 -2.5 Z; -box 20 20 7 -20 -10 -3.5; box 3 4 5 -1.5 9 -2.5; box 110 10 4 14 -5 -2"},
        {"tools/allenkey/hexkey_4.stp", "cyl 4 20 0 0 0 Z; cyl 4 72 -2 0 18 X"},
        {"tools/allenkey/hexkey_5.stp", "cyl 5 25 0 0 0 Z; cyl 5 88 -2.5 0 22.5 X"},
        {"tools/hammer/copper_hammer.stp", "cyl 32 80 0 0 0 Z; box 215 14 12 14 -7 44"},
    },
    {
        {"screw/library.ini",
         {
             {"GROUP=PART|TYPE=SELF|NAME=PART",
              {"ID=BASEPLATE|FILE=baseplate.stp|" CAST, "ID=BALLSCREW|FILE=ballscrew_sfu1605.stp|" CHROME "|" ON_X_AXIS("23"),
               "ID=MOTORBRACKET|FILE=motor_bracket.stp|" ALU, "ID=BK12HOUSING|FILE=bk12_housing.stp|" PAINT,
               "ID=BK12SPACER|FILE=bk12_spacer.stp|" STEEL, "ID=BK12COVER|FILE=bk12_cover.stp|" PAINT,
               "ID=BF12HOUSING|FILE=bf12_housing.stp|" PAINT, "ID=SFU1605NUT|FILE=nut_sfu1605.stp|" STEEL,
               "ID=NUTHOUSING|FILE=nut_housing.stp|" ALU, "ID=SERVO400W|FILE=servo_400w.stp|" BLACK}},
             {"GROUP=REF|TYPE=SELF|NAME=REF",
              {"ID=REF_BASEPLATE|FILE=ref/ref_baseplate.stp", "ID=REF_BALLSCREW|FILE=ref/ref_ballscrew.stp",
               "ID=REF_MOTORBRACKET|FILE=ref/ref_motor_bracket.stp", "ID=REF_BK12HOUSING|FILE=ref/ref_bk12_housing.stp",
               "ID=REF_BK12SPACER|FILE=ref/ref_bk12_spacer.stp", "ID=REF_BK12COVER|FILE=ref/ref_bk12_cover.stp",
               "ID=REF_BF12HOUSING|FILE=ref/ref_bf12_housing.stp", "ID=REF_SFU1605NUT|FILE=ref/ref_nut_sfu1605.stp",
               "ID=REF_NUTHOUSING|FILE=ref/ref_nut_housing.stp", "ID=REF_SERVO400W|FILE=ref/ref_servo_400w.stp",
               "ID=REF_BK12UNIT|FILE=ref/ref_bk12_unit.stp", "ID=REF_BF12UNIT|FILE=ref/ref_bf12_unit.stp",
               "ID=REF_NUTUNIT|FILE=ref/ref_nut_unit.stp", "ID=REF_MOTORUNIT|FILE=ref/ref_motor_unit.stp"}},
             {"GROUP=PART|TYPE=COMM|NAME=COMMPART",
              {"IDLIB=BRG7001|TYPE=BEARING", "IDLIB=BRG6001|TYPE=BEARING", "IDLIB=LOCKNUT_M12X1|TYPE=NUT",
               "IDLIB=CIRCLIP_DIN471_12|TYPE=CIRCLIP", "IDLIB=COUPLING_JAW_D25|TYPE=COUPLING"}},
             {"GROUP=REF|TYPE=COMM|NAME=COMMREF",
              {"IDLIB=REF_BRG7001|TYPE=COMMREF", "IDLIB=REF_BRG6001|TYPE=COMMREF", "IDLIB=REF_LOCKNUT_M12X1|TYPE=COMMREF",
               "IDLIB=REF_CIRCLIP_DIN471_12|TYPE=COMMREF", "IDLIB=REF_COUPLING_JAW_D25|TYPE=COMMREF"}},
             {"GROUP=CONN|TYPE=STD|NAME=STDPART",
              {"IDLIB=ISO4762_M5X16|TYPE=SCREW", "IDLIB=ISO4762_M6X20|TYPE=SCREW", "IDLIB=ISO7089_5|TYPE=WASHER",
               "IDLIB=ISO7089_6|TYPE=WASHER"}},
             {"GROUP=REF|TYPE=STD|NAME=STDREF",
              {"IDLIB=REF_M5X16|TYPE=STDREF", "IDLIB=REF_M6X20|TYPE=STDREF", "IDLIB=REF_W5|TYPE=STDREF", "IDLIB=REF_W6|TYPE=STDREF"}},
             {"GROUP=TOOL|NAME=TOOL", {"TYPE=WRENCH", "TYPE=ALLENKEY", "TYPE=HAMMER"}},
             // A unit is offered once the student has built it.
             {"GROUP=COMP|TYPE=SELF|NAME=COMP",
              {"ID=BK12UNIT|NEEDASS=1", "ID=BF12UNIT|NEEDASS=1", "ID=NUTUNIT|NEEDASS=1", "ID=MOTORUNIT|NEEDASS=1"}},
         }},
        {"comm/comm.ini",
         {
             {"GROUP=PART|NAME=BEARING|DIR=bearing",
              {// Pressed in from the motor side with the hammer on the outer ring.
               "ID=BRG7001|FILE=bearing_7001.stp|" BEARING "|TOOLTRANS1=ROT 0 0 0 0 1 0 -90|TOOLTRANS2=TRANS 0 0 12",
               // Pressed in from the far side.
               "ID=BRG6001|FILE=bearing_6001.stp|" BEARING "|TOOLTRANS1=ROT 0 0 0 0 1 0 90|TOOLTRANS2=ROT 0 0 0 1 0 0 180|"
               "TOOLTRANS3=TRANS 8 0 12"}},
             {"GROUP=PART|NAME=NUT|DIR=nut", {"ID=LOCKNUT_M12X1|FILE=locknut_m12x1.stp|" STEEL "|" ON_X_AXIS("4")}},
             {"GROUP=PART|NAME=CIRCLIP|DIR=circlip", {"ID=CIRCLIP_DIN471_12|FILE=circlip_din471_12.stp|" BLACK}},
             {"GROUP=PART|NAME=COUPLING|DIR=coupling", {"ID=COUPLING_JAW_D25|FILE=coupling_jaw_d25.stp|" ALU}},
             {"GROUP=REF|NAME=COMMREF",
              {"ID=REF_BRG7001|FILE=ref/ref_bearing_7001.stp", "ID=REF_BRG6001|FILE=ref/ref_bearing_6001.stp",
               "ID=REF_LOCKNUT_M12X1|FILE=ref/ref_locknut_m12x1.stp", "ID=REF_CIRCLIP_DIN471_12|FILE=ref/ref_circlip_din471_12.stp",
               "ID=REF_COUPLING_JAW_D25|FILE=ref/ref_coupling_jaw_d25.stp"}},
         }},
        {"stdandard/stdandard.ini",
         {
             {"GROUP=CONN|NAME=SCREW|DIR=screw",
              {"ID=ISO4762_M5X16|FILE=iso4762_m5x16.stp|" BLACK "|TOOLTRANS1=TRANS 0 0 21",
               "ID=ISO4762_M6X20|FILE=iso4762_m6x20.stp|" BLACK "|TOOLTRANS1=TRANS 0 0 26"}},
             {"GROUP=CONN|NAME=WASHER|DIR=washer", {"ID=ISO7089_5|FILE=iso7089_5.stp|" STEEL, "ID=ISO7089_6|FILE=iso7089_6.stp|" STEEL}},
             {"GROUP=REF|NAME=STDREF",
              {"ID=REF_M5X16|FILE=ref/ref_iso4762_m5x16.stp", "ID=REF_M6X20|FILE=ref/ref_iso4762_m6x20.stp",
               "ID=REF_W5|FILE=ref/ref_iso7089_5.stp", "ID=REF_W6|FILE=ref/ref_iso7089_6.stp"}},
         }},
    },
    {
        {"WRENCH", "wrench",
         {"FILE=openend_10.stp|ID=OPENEND10|" CHROME "|WORKPOSNUM=2|POS2TRANS1=ROT 0 0 0 1 0 0 180",
          "FILE=hook_spanner_m12.stp|ID=HOOKSPANNER_M12|" BLACK "|WORKPOSNUM=1"},
         {"ID=WRENCH10|MODELID=OPENEND10", "ID=HOOKSPANNER|MODELID=HOOKSPANNER_M12"}},
        // The short leg in the socket, or the long one (turned up about Y, its tip to the origin).
        {"ALLENKEY", "allenkey",
         {"FILE=hexkey_4.stp|ID=HEXKEY4_MODEL|" BLACK "|WORKPOSNUM=2|POS1TRANS1=TRANS 0 0 -2.5|POS2TRANS1=ROT 0 0 0 0 1 0 90|"
          "POS2TRANS2=TRANS -18 0 67.5",
          "FILE=hexkey_5.stp|ID=HEXKEY5_MODEL|" BLACK "|WORKPOSNUM=2|POS1TRANS1=TRANS 0 0 -3|POS2TRANS1=ROT 0 0 0 0 1 0 90|"
          "POS2TRANS2=TRANS -22.5 0 82.5"},
         {"ID=HEXKEY4|MODELID=HEXKEY4_MODEL", "ID=HEXKEY5|MODELID=HEXKEY5_MODEL"}},
        {"HAMMER", "hammer", {"FILE=copper_hammer.stp|ID=COPPERHAMMER_MODEL|" COPPER "|WORKPOSNUM=1"},
         {"ID=COPPERHAMMER|MODELID=COPPERHAMMER_MODEL"}},
    },
    {
        {"screw",
         10,
         {
             {"BASEPLATE", "REF_BASEPLATE", "", "0 0 -80", "", "", ""},
             {"BALLSCREW", "REF_BALLSCREW", "TRANS 0 0 35", "0 0 120", "WRENCH10", "BRG7001*2 BRG6001 SFU1605NUT",
              "BRG7001*2 BRG6001 SFU1605NUT"},
             {"MOTORBRACKET", "REF_MOTORBRACKET", "", "0 0 100", "", "BASEPLATE", "BASEPLATE"},
             // BK12 fixed support: the bearing pair from the motor side, then cover and lock nut.
             {"BK12HOUSING", "REF_BK12HOUSING", "TRANS 39 0 35", "0 0 80", "", "", ""},
             {"BRG7001*1", "REF_BRG7001", "TRANS 43 0 35", "-70 0 0", "COPPERHAMMER", "BK12HOUSING", "BK12HOUSING"},
             {"BRG7001*2", "REF_BRG7001", "TRANS 51 0 35", "-70 0 0", "COPPERHAMMER", "BRG7001*1", "BRG7001*1"},
             {"BK12SPACER", "REF_BK12SPACER", "TRANS 59 0 35", "60 0 0", "", "BK12HOUSING", ""},
             {"BK12COVER", "REF_BK12COVER", "TRANS 35 0 35", "-50 0 0", "", "BRG7001*2", ""},
             {"LOCKNUT_M12X1", "REF_LOCKNUT_M12X1", "TRANS 27 0 35", "-70 0 0", "HOOKSPANNER", "BK12COVER", ""},
             // BF12 floating support.
             {"BF12HOUSING", "REF_BF12HOUSING", "TRANS 368 0 35", "0 0 80", "", "", ""},
             {"BRG6001", "REF_BRG6001", "TRANS 374 0 35", "60 0 0", "COPPERHAMMER", "BF12HOUSING", "BF12HOUSING"},
             {"CIRCLIP_DIN471_12", "REF_CIRCLIP_DIN471_12", "TRANS 382 0 35", "50 0 0", "", "BRG6001", ""},
             // The nut unit: the flange screwed to the housing.
             {"NUTHOUSING", "REF_NUTHOUSING", "TRANS 200 0 35", "0 0 80", "", "", ""},
             {"SFU1605NUT", "REF_SFU1605NUT", "TRANS 190 0 35", "-60 0 0", "", "NUTHOUSING", ""},
             {"ISO4762_M5X16*1", "REF_M5X16", "ROT 0 0 0 0 1 0 -90|TRANS 206 19 35", "-40 0 0", "HEXKEY4", "SFU1605NUT", ""},
             {"ISO4762_M5X16*2", "REF_M5X16", "ROT 0 0 0 0 1 0 -90|TRANS 206 -19 35", "-40 0 0", "HEXKEY4", "SFU1605NUT", ""},
             // The motor unit.
             {"SERVO400W", "REF_SERVO400W", "TRANS -34 0 35", "-100 0 0", "", "", ""},
             {"COUPLING_JAW_D25", "REF_COUPLING_JAW_D25", "TRANS -14 0 35", "60 0 0", "", "SERVO400W", ""},
             // The supports on the plate.
             {"ISO7089_5*1", "REF_W5", "TRANS 51.5 23 20", "0 0 40", "", "BK12HOUSING", "BK12HOUSING"},
             {"ISO7089_5*2", "REF_W5", "TRANS 51.5 -23 20", "0 0 40", "", "BK12HOUSING", "BK12HOUSING"},
             {"ISO4762_M5X16*3", "REF_M5X16", "TRANS 51.5 23 5", "0 0 60", "HEXKEY4", "ISO7089_5*1", "ISO7089_5*1"},
             {"ISO4762_M5X16*4", "REF_M5X16", "TRANS 51.5 -23 5", "0 0 60", "HEXKEY4", "ISO7089_5*2", "ISO7089_5*2"},
             {"ISO7089_5*3", "REF_W5", "TRANS 378 23 20", "0 0 40", "", "BF12HOUSING", "BF12HOUSING"},
             {"ISO7089_5*4", "REF_W5", "TRANS 378 -23 20", "0 0 40", "", "BF12HOUSING", "BF12HOUSING"},
             {"ISO4762_M5X16*5", "REF_M5X16", "TRANS 378 23 5", "0 0 60", "HEXKEY4", "ISO7089_5*3", "ISO7089_5*3"},
             {"ISO4762_M5X16*6", "REF_M5X16", "TRANS 378 -23 5", "0 0 60", "HEXKEY4", "ISO7089_5*4", "ISO7089_5*4"},
             // The motor bracket on the plate.
             {"ISO7089_6*1", "REF_W6", "TRANS -6 28 12", "0 0 40", "", "MOTORBRACKET", "MOTORBRACKET"},
             {"ISO7089_6*2", "REF_W6", "TRANS -6 -28 12", "0 0 40", "", "MOTORBRACKET", "MOTORBRACKET"},
             {"ISO4762_M6X20*1", "REF_M6X20", "TRANS -6 28 -6.4", "0 0 60", "HEXKEY5", "ISO7089_6*1", "ISO7089_6*1"},
             {"ISO4762_M6X20*2", "REF_M6X20", "TRANS -6 -28 -6.4", "0 0 60", "HEXKEY5", "ISO7089_6*2", "ISO7089_6*2"},
             // The motor on the bracket, through its flange; the long leg of the key in the socket.
             {"ISO4762_M5X16*7", "REF_M5X16", "ROT 0 0 0 0 1 0 -90|TRANS -26 24.75 59.75", "-40 0 0", "HEXKEY4@P2", "SERVO400W", ""},
             {"ISO4762_M5X16*8", "REF_M5X16", "ROT 0 0 0 0 1 0 -90|TRANS -26 -24.75 59.75", "-40 0 0", "HEXKEY4@P2", "SERVO400W", ""},
             {"ISO4762_M5X16*9", "REF_M5X16", "ROT 0 0 0 0 1 0 -90|TRANS -26 24.75 10.25", "-40 0 0", "HEXKEY4@P2", "SERVO400W", ""},
             {"ISO4762_M5X16*10", "REF_M5X16", "ROT 0 0 0 0 1 0 -90|TRANS -26 -24.75 10.25", "-40 0 0", "HEXKEY4@P2", "SERVO400W", ""},
         },
         {
             {"BK12UNIT", "BK12HOUSING BRG7001*1 BRG7001*2 BK12SPACER BK12COVER LOCKNUT_M12X1", "REF_BK12UNIT", "0 0 100", "BASEPLATE"},
             // The floating support is aligned on the fixed one, which stands first.
             {"BF12UNIT", "BF12HOUSING BRG6001 CIRCLIP_DIN471_12", "REF_BF12UNIT", "0 0 100", "BASEPLATE BK12UNIT"},
             {"NUTUNIT", "NUTHOUSING SFU1605NUT ISO4762_M5X16*1 ISO4762_M5X16*2", "REF_NUTUNIT", "0 0 120", "BASEPLATE"},
             {"MOTORUNIT", "SERVO400W COUPLING_JAW_D25", "REF_MOTORUNIT", "-150 0 0", "MOTORBRACKET BALLSCREW"},
         },
         {
             {"BASEPLATE", "BASEPLATE", "", 0},
             {"BK12UNIT", "BK12UNIT", "", 15},
             {"ISO7089_5*1 ISO7089_5*2 ISO4762_M5X16*3 ISO4762_M5X16*4", "ISO7089_5*1 ISO7089_5*2 ISO4762_M5X16*3 ISO4762_M5X16*4", "", 0},
             {"BF12UNIT", "BF12UNIT", "", 15},
             {"ISO7089_5*3 ISO7089_5*4 ISO4762_M5X16*5 ISO4762_M5X16*6", "ISO7089_5*3 ISO7089_5*4 ISO4762_M5X16*5 ISO4762_M5X16*6", "", 0},
             {"NUTUNIT", "NUTUNIT", "", 15},
             {"BALLSCREW", "BALLSCREW", "", 20},
             {"MOTORBRACKET", "MOTORBRACKET", "", 0},
             {"ISO7089_6*1 ISO7089_6*2", "ISO7089_6*1 ISO7089_6*2", "", 0},
             {"ISO4762_M6X20*1 ISO4762_M6X20*2", "ISO4762_M6X20*1 ISO4762_M6X20*2", "", 0},
             {"MOTORUNIT", "MOTORUNIT", "", 15},
             {"ISO4762_M5X16*7 ISO4762_M5X16*8 ISO4762_M5X16*9 ISO4762_M5X16*10",
              "ISO4762_M5X16*7 ISO4762_M5X16*8 ISO4762_M5X16*9 ISO4762_M5X16*10", "", 0},
         }},
    },
};

}  // namespace

// The reference stays valid until the program ends, and the texts are string literals, so pointers
// taken from the table may be kept. The vectors are filled during this file's static
// initialisation; a static object in another source file must not read the table from its
// constructor, as it may run earlier.
const AssemblyLab& AssemblyLabTables() { return kLab; }

// Order is kept but positions are not, because empty pieces vanish: "A||B" gives two items, and an
// empty text gives an empty list. Nothing is trimmed, so a list split at "|" keeps the spaces
// inside its values, as "TRANS 0 0 35" needs.
std::vector<std::string> SplitLabText(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    // The last piece is delivered although no separator follows it, and a separator at the very
    // end adds nothing.
    while (std::getline(in, item, separator))
        if (!item.empty()) out.push_back(item);
    return out;
}

// The first matching key wins. A missing key and a key with nothing after its "=" both give an
// empty string, so a caller cannot tell them apart.
std::string LabValue(const std::string& joined, const std::string& key) {
    // With position 0, rfind tests only the start of the piece, and the "=" makes the key match
    // whole. Asking for "ID" therefore passes over "IDLIB=BRG7001" and "MODELID=OPENEND10" but
    // finds "ID=BRG7001". The value is everything after that first "=", returned as a copy, since
    // the split pieces die with the loop.
    for (const std::string& pair : SplitLabText(joined, '|'))
        if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
    // Entries without a key, such as the "ROT ..." and "TRANS ..." of a part's place, match no
    // ordinary key and end here; SplitLabText is the way to read those.
    return {};
}
