// The eight models of the model tool bar, with the sizes of the real parts (millimetres).
#include "ModelTable.h"

namespace {

// Colour and material pairs of the tables: red, green, blue, MAT.
#define STEEL 190, 192, 198, 8
#define CHROME 210, 214, 220, 14
#define CAST 72, 86, 98, -1
#define PAINT 40, 96, 150, 6
#define GREEN 58, 120, 80, 6
#define BLACK 36, 36, 40, 11
#define ALU 196, 200, 206, 15
#define BRASS 200, 160, 60, 0
#define BEARING 150, 156, 164, 7
#define RUBBER 220, 120, 30, 10
#define GUARD 230, 200, 40, 6

const std::vector<ModelTable> kTables = {
    {"Milling/SCREW",
     {
         // SFU2005 ball screw, journals for BK15 (left) and BF15 (right).
         {"SCREW", "screw.stp", "cyl 12 31 0 0 0 X; cyl 15 46 30 0 0 X; cyl 20 500 75 0 0 X; cyl 15 41 574 0 0 X", CHROME, "TRANS 0 0 0", ""},
         {"NUT", "nut_sfu2005.stp", "tube 36 20 51 0 0 0 X; tube 58 20 10 0 0 0 X; -holes 6 5.5 47 12 -1 0 0 X", STEEL, "TRANS 250 0 0", ""},
         {"NUTHOUSING", "nut_housing.stp",
          "box 50 80 56 0 -40 -28; -cyl 36.5 52 -1 0 0 X; -cyl 11 9 10 -30 20 Z; -cyl 11 9 40 -30 20 Z; -cyl 11 9 10 30 20 Z; "
          "-cyl 11 9 40 30 20 Z; -cyl 6.6 60 10 -30 -29 Z; -cyl 6.6 60 40 -30 -29 Z; -cyl 6.6 60 10 30 -29 Z; -cyl 6.6 60 40 30 -29 Z",
          ALU, "TRANS 261 0 0", ""},
         {"BK15", "bk15.stp",
          "box 60 100 70 0 -50 -32; -cyl 32 62 -1 0 0 X; -cyl 9 72 15 -38 -33 Z; -cyl 9 72 45 -38 -33 Z; -cyl 9 72 15 38 -33 Z; "
          "-cyl 9 72 45 38 -33 Z",
          PAINT, "TRANS 20 0 0", ""},
         {"BRG7002A", "bearing7002.stp", "tube 32 15 9 0 0 0 X; -tube 28 19 3 -1 0 0 X", BEARING, "TRANS 20 0 0", "BK15"},
         {"BRG7002B", "bearing7002.stp", "", BEARING, "ROT 4.5 0 0 0 0 1 180|TRANS 9 0 0", "BRG7002A"},
         {"LOCKNUT", "locknut_m15.stp", "tube 25 15 8 0 0 0 X; -box 4 3 30 2 -1.5 -15", STEEL, "TRANS -10 0 0", "BK15"},
         {"BF15", "bf15.stp", "box 20 100 70 0 -50 -32; -cyl 32 22 -1 0 0 X; -cyl 9 72 10 -38 -33 Z; -cyl 9 72 10 38 -33 Z", PAINT,
          "TRANS 574 0 0", ""},
         {"BRG6002", "bearing6002.stp", "tube 32 15 9 0 0 0 X; -tube 29 18 3 -1 0 0 X; -tube 29 18 3 7 0 0 X", BEARING, "TRANS 5.5 0 0", "BF15"},
         {"COUPLING", "coupling_jaw.stp", "tube 40 12 25 0 0 0 X; tube 40 19 16 24 0 0 X; tube 40 19 26 39 0 0 X", ALU, "TRANS -54 0 0", ""},
         {"MOTORPLATE", "motor_plate.stp", "box 12 100 100 0 -50 -50; -cyl 70 14 -1 0 0 X; -holes 4 6.6 90 14 -1 0 0 X", ALU, "TRANS -96 0 0", ""},
         {"MOTOR", "servo_750w.stp", "box 10 80 80 0 -40 -40; box 141 76 76 -140 -38 -38; cyl 70 4 9 0 0 X; cyl 19 40 12 0 0 X; -holes 4 6.6 90 12 -1 0 0 X",
          BLACK, "TRANS -106 0 0", ""},
         {"M6_1", "capscrew_m6.stp", "cyl 10 6 0 0 25 Z; cyl 6 26 0 0 0 Z; -cyl 5 4 0 0 27.5 Z", BLACK, "TRANS 10 -30 -3", "NUTHOUSING"},
         {"M6_2", "capscrew_m6.stp", "", BLACK, "TRANS 40 -30 -3", "NUTHOUSING"},
         {"M6_3", "capscrew_m6.stp", "", BLACK, "TRANS 10 30 -3", "NUTHOUSING"},
         {"M6_4", "capscrew_m6.stp", "", BLACK, "TRANS 40 30 -3", "NUTHOUSING"},
         {"M5_1", "capscrew_m5.stp", "cyl 8.5 5 0 0 16 Z; cyl 5 17 0 0 0 Z; -cyl 4 3.5 0 0 18 Z", BLACK, "ROT 0 0 0 0 1 0 90|TRANS -6 0 23.5", "NUT"},
         {"M5_2", "capscrew_m5.stp", "", BLACK, "ROT 0 0 0 0 1 0 90|TRANS -6 0 -23.5", "NUT"},
     }},
    {"Milling/SPINDLE",
     {
         // BT40 spindle on two 7014C pairs (front) and a 7012C pair (rear), belt pulley at the back.
         {"SPINDLE", "spindle_bt40.stp",
          "cyl 110 30 0 0 0 Z; cyl 70 260 0 0 30 Z; cyl 60 110 0 0 290 Z; cyl 45 60 0 0 400 Z; -cone 44.45 25 69.85 0 0 -1 Z; -cyl 18 500 0 0 10 Z",
          CHROME, "TRANS 0 0 0", ""},
         {"BRG7014C_1", "bearing7014c.stp", "tube 110 70 20 0 0 0 Z; -tube 100 80 4 0 0 -2 Z", BEARING, "TRANS 0 0 40", "SPINDLE"},
         {"BRG7014C_2", "bearing7014c.stp", "", BEARING, "TRANS 0 0 60", "SPINDLE"},
         {"BRG7014C_3", "bearing7014c.stp", "", BEARING, "TRANS 0 0 100", "SPINDLE"},
         {"BRG7014C_4", "bearing7014c.stp", "", BEARING, "TRANS 0 0 120", "SPINDLE"},
         {"SPACER_OUT", "spacer_outer.stp", "tube 110 95 20 0 0 0 Z", STEEL, "TRANS 0 0 80", "SPINDLE"},
         {"SPACER_IN", "spacer_inner.stp", "tube 84 70 20 0 0 0 Z", STEEL, "TRANS 0 0 80", "SPINDLE"},
         {"BRG7012C_1", "bearing7012c.stp", "tube 95 60 18 0 0 0 Z; -tube 86 68 4 0 0 -2 Z", BEARING, "TRANS 0 0 300", "SPINDLE"},
         {"BRG7012C_2", "bearing7012c.stp", "", BEARING, "TRANS 0 0 318", "SPINDLE"},
         {"LOCKNUT_FRONT", "locknut_m70.stp", "tube 92 70 16 0 0 0 Z; -box 8 100 6 -4 -50 10", STEEL, "TRANS 0 0 140", "SPINDLE"},
         {"LOCKNUT_REAR", "locknut_m60.stp", "tube 80 60 14 0 0 0 Z; -box 8 90 5 -4 -45 9", STEEL, "TRANS 0 0 336", "SPINDLE"},
         {"HOUSING", "spindle_housing.stp", "tube 190 110 300 0 0 0 Z; tube 240 110 30 0 0 0 Z; -holes 6 11 215 32 0 0 -1 Z; -cyl 95.5 80 0 0 260 Z", CAST,
          "TRANS 0 0 30", ""},
         {"DRAWBAR", "drawbar.stp", "cyl 16 560 0 0 0 Z; cyl 24 30 0 0 530 Z; cyl 18 20 0 0 -5 Z", STEEL, "TRANS 0 0 20", "SPINDLE"},
         {"DISCSPRINGS", "disc_springs.stp", "tube 34 16.5 120 0 0 0 Z; -tube 40 30 2 0 0 20 Z; -tube 40 30 2 0 0 50 Z; -tube 40 30 2 0 0 80 Z",
          RUBBER, "TRANS 0 0 300", "SPINDLE"},
         {"PULLEY", "pulley_spindle.stp", "tube 120 45 40 0 0 0 Z; -tube 130 110 3 0 0 8 Z; -tube 130 110 3 0 0 18 Z; -tube 130 110 3 0 0 28 Z", ALU,
          "TRANS 0 0 410", "SPINDLE"},
     }},
    {"Milling/Servo",
     {
         // 1.5 kW servo motor, 130 flange, keyed 22 mm shaft.
         {"FLANGE", "flange_130.stp", "box 130 130 14 -65 -65 0; cyl 110 4 0 0 -4 Z; -cyl 52 20 0 0 -5 Z; -holes 4 9 145 20 0 0 -5 Z", ALU, "TRANS 0 0 0", ""},
         {"STATOR", "stator.stp", "box 122 122 170 -61 -61 0; -cyl 80 172 0 0 -1 Z", BLACK, "TRANS 0 0 -170", ""},
         {"ROTOR", "rotor.stp", "cyl 78 150 0 0 0 Z; -cyl 24 152 0 0 -1 Z", STEEL, "TRANS 0 0 -160", ""},
         {"SHAFT", "shaft_22.stp", "cyl 22 52 0 0 0 Z; cyl 25 20 0 0 -20 Z; cyl 24 160 0 0 -180 Z; cyl 20 30 0 0 -210 Z; -box 6 6 40 -3 8 10", CHROME,
          "TRANS 0 0 0", ""},
         {"BRG6205", "bearing6205.stp", "tube 52 25 15 0 0 0 Z; -tube 47 30 3 0 0 -1 Z", BEARING, "TRANS 0 0 -16", ""},
         {"BRG6204", "bearing6204.stp", "tube 47 20 14 0 0 0 Z; -tube 42 25 3 0 0 -1 Z", BEARING, "TRANS 0 0 -204", ""},
         {"ENDCAP", "end_cap.stp", "box 122 122 20 -61 -61 0; -cyl 47 22 0 0 -1 Z", ALU, "TRANS 0 0 -210", ""},
         {"ENCODER", "encoder.stp", "cyl 90 50 0 0 0 Z; cyl 40 8 0 0 -8 Z; box 30 20 20 40 -10 15", BLACK, "TRANS 0 0 -268", ""},
         {"KEY", "key_6x6.stp", "box 6 6 32 -3 0 0", STEEL, "TRANS 0 8 14", "SHAFT"},
     }},
    {"Milling/ZAXIS",
     {
         // Z axis: two HGR25 guides on the column face, SFU2510 screw in BK20/BF20, braked servo on top.
         {"COLUMNFACE", "column_face.stp", "box 400 60 900 -200 -60 0; -box 120 40 902 -60 -40 -1", CAST, "TRANS 0 0 0", ""},
         {"RAIL_L", "rail_hgr25.stp", "box 23 24 800 -11.5 0 0; -holes 1 7 0 25 0 12 400 Y", STEEL, "TRANS -140 0 50", ""},
         {"RAIL_R", "rail_hgr25.stp", "", STEEL, "TRANS 140 0 50", ""},
         {"BLOCK_L1", "block_hgh25.stp", "box 48 30 61 -24 -1 0; -box 24 18 63 -12 -2 -1", STEEL, "TRANS 0 10 100", "RAIL_L"},
         {"BLOCK_L2", "block_hgh25.stp", "", STEEL, "TRANS 0 10 300", "RAIL_L"},
         {"BLOCK_R1", "block_hgh25.stp", "", STEEL, "TRANS 0 10 100", "RAIL_R"},
         {"BLOCK_R2", "block_hgh25.stp", "", STEEL, "TRANS 0 10 300", "RAIL_R"},
         {"SCREW", "screw_sfu2510.stp", "cyl 15 30 0 0 -20 Z; cyl 20 60 0 0 -5 Z; cyl 25 660 0 0 50 Z; cyl 20 50 0 0 700 Z", CHROME, "TRANS 0 -20 80", ""},
         {"NUT", "nut_sfu2510.stp", "tube 40 25 60 0 0 0 Z; tube 62 25 11 0 0 0 Z", STEEL, "TRANS 0 0 350", "SCREW"},
         {"BK20", "bk20.stp", "box 95 60 50 -47.5 -30 0; -cyl 40 52 0 0 -1 Z", PAINT, "TRANS 0 0 700", "SCREW"},
         {"BF20", "bf20.stp", "box 95 60 25 -47.5 -30 0; -cyl 42 27 0 0 -1 Z", PAINT, "TRANS 0 0 -20", "SCREW"},
         {"MOTOR", "servo_brake.stp", "box 90 90 12 -45 -45 0; box 86 86 190 -43 -43 12; box 86 86 50 -43 -43 202; cyl 19 40 0 0 -40 Z", BLACK,
          "TRANS 0 0 820", "SCREW"},
         {"MOTORMOUNT", "motor_mount.stp", "box 140 80 20 -70 -40 0; -cyl 72 22 0 0 -1 Z", ALU, "TRANS 0 0 770", "SCREW"},
     }},
    {"Milling/spindleframe",
     {
         // Spindle head casting with the cartridge, a 5.5 kW motor and a poly-V drive under a guard.
         {"HEAD", "head_casting.stp", "box 360 420 500 -180 -120 0; -cyl 190 502 0 0 -1 Z; -box 200 200 300 -100 150 100; -box 200 40 400 -100 -130 50",
          CAST, "TRANS 0 0 0", ""},
         {"CARTRIDGE", "cartridge.stp", "tube 188 110 420 0 0 0 Z; tube 240 110 25 0 0 0 Z; tube 150 70 61 0 0 -60 Z", STEEL, "TRANS 0 0 -25", ""},
         {"MOTOR", "motor_5k5.stp", "box 220 220 16 -110 -110 0; cyl 210 300 0 0 16 Z; box 120 120 60 40 -60 120; cyl 38 80 0 0 -80 Z", GREEN,
          "TRANS 0 260 520", ""},
         {"PULLEY_SPINDLE", "pulley_a.stp", "tube 160 50 40 0 0 0 Z; -tube 170 150 2 0 0 10 Z; -tube 170 150 2 0 0 20 Z; -tube 170 150 2 0 0 30 Z", ALU,
          "TRANS 0 0 530", ""},
         {"PULLEY_MOTOR", "pulley_b.stp", "tube 110 38 40 0 0 0 Z; -tube 120 100 2 0 0 10 Z; -tube 120 100 2 0 0 20 Z; -tube 120 100 2 0 0 30 Z", ALU,
          "TRANS 0 260 440", ""},
         {"BELT", "belt_polyv.stp", "box 260 172 40 0 -86 0; cyl 172 40 0 0 0 Z; cyl 172 40 260 0 0 Z; -box 262 148 42 -1 -74 -1; -cyl 148 42 0 0 -1 Z; -cyl 148 42 260 0 -1 Z",
          BLACK, "ROT 0 0 0 0 0 1 90|TRANS 0 0 530", ""},
         {"GUARD", "belt_guard.stp", "box 260 520 80 -130 -110 0; -box 250 510 76 -125 -105 -1", GUARD, "TRANS 0 0 522", ""},
         {"MOTORPLATE", "motor_plate_5k5.stp", "box 260 260 20 -130 -130 0; -cyl 200 22 0 0 -1 Z; -holes 4 14 240 22 0 0 -1 Z", ALU, "TRANS 0 260 500", ""},
     }},
    {"Milling/assembly",
     {
         // Work table 800 x 320 with three 14 mm T-slots on its saddle, the feed units and a 100 mm vice.
         {"TABLE", "table_800x320.stp",
          "box 800 320 60 -400 -160 0; -box 802 14 24 -401 -57 37; -box 802 24 10 -401 -62 30; -box 802 14 24 -401 -7 37; -box 802 24 10 -401 -12 30; "
          "-box 802 14 24 -401 43 37; -box 802 24 10 -401 38 30",
          CAST, "TRANS 0 0 0", ""},
         {"SADDLE", "saddle.stp", "box 420 420 110 -210 -210 0; -box 422 160 40 -211 -80 -1", CAST, "TRANS 0 0 -110", ""},
         {"KNEE", "knee.stp", "box 520 560 300 -260 -280 0; -box 180 562 120 -90 -281 -1", PAINT, "TRANS 0 0 -410", ""},
         {"XSCREW", "x_screw.stp", "cyl 15 40 -470 0 0 X; cyl 20 860 -430 0 0 X; cyl 15 40 430 0 0 X", CHROME, "TRANS 0 0 -30", ""},
         {"YSCREW", "y_screw.stp", "cyl 15 40 0 -330 0 Y; cyl 20 580 0 -290 0 Y; cyl 15 40 0 290 0 Y", CHROME, "TRANS 0 0 -160", ""},
         {"XMOTOR", "x_servo.stp", "box 10 80 80 0 -40 -40; box 140 76 76 10 -38 -38; cyl 19 35 -35 0 0 X", BLACK, "TRANS 480 0 -30", ""},
         {"YMOTOR", "y_servo.stp", "box 80 10 80 -40 0 -40; box 76 140 76 -38 10 -38; cyl 19 35 0 -35 0 Y", BLACK, "TRANS 0 300 -160", ""},
         {"VICEBODY", "vice_body.stp", "box 250 110 70 -125 -55 0; box 30 110 50 -125 -55 70; -box 180 50 20 -95 -25 55", PAINT, "TRANS 0 0 60", ""},
         {"VICEJAW", "vice_jaw.stp", "box 30 110 50 0 -55 0; box 20 40 30 30 -20 0", PAINT, "TRANS 40 0 70", "VICEBODY"},
         {"VICESCREW", "vice_screw.stp", "cyl 20 200 0 0 0 X; cyl 30 20 200 0 0 X; cyl 12 140 205 0 0 Y; cyl 12 140 205 -140 0 Y", STEEL,
          "TRANS 20 0 35", "VICEBODY"},
         {"TBOLT_1", "t_bolt_m12.stp", "box 22 22 8 -11 -11 0; cyl 12 70 0 0 8 Z", STEEL, "TRANS -80 -50 30", ""},
         {"TBOLT_2", "t_bolt_m12.stp", "", STEEL, "TRANS 80 -50 30", ""},
     }},
    {"Lathe/All",
     {
         // Lathe: bed, headstock with a 200 mm three-jaw chuck, cross slide with a four-station tool post, tailstock.
         {"BED", "bed.stp", "box 1600 360 260 0 -180 0; -box 1602 160 80 -1 -80 181; box 60 400 420 -40 -200 -420; box 60 400 420 1540 -200 -420", CAST,
          "TRANS 0 0 0", ""},
         {"HEADSTOCK", "headstock.stp", "box 420 340 360 0 -170 0; -cyl 90 422 -1 0 210 X", PAINT, "TRANS 20 0 260", ""},
         {"SPINDLE", "lathe_spindle.stp", "tube 110 52 520 0 0 0 X; tube 170 52 30 420 0 0 X", CHROME, "TRANS 20 0 470", ""},
         {"CHUCK", "chuck_200.stp", "tube 200 55 95 0 0 0 X; -box 60 14 80 40 -7 20; -box 60 14 80 40 -7 -100", STEEL, "TRANS 470 0 470", ""},
         {"JAW_1", "chuck_jaw.stp", "box 30 20 40 0 -10 40; box 20 20 20 30 -10 40", STEEL, "TRANS 565 0 470", ""},
         {"JAW_2", "chuck_jaw.stp", "", STEEL, "ROT 0 0 0 1 0 0 120|TRANS 565 0 470", ""},
         {"JAW_3", "chuck_jaw.stp", "", STEEL, "ROT 0 0 0 1 0 0 240|TRANS 565 0 470", ""},
         {"CARRIAGE", "carriage.stp", "box 300 420 60 -150 -210 0; box 300 60 160 -150 -260 -100", PAINT, "TRANS 900 0 260", ""},
         {"CROSSSLIDE", "cross_slide.stp", "box 220 360 50 -110 -180 0; -box 222 40 20 -111 -20 -1", PAINT, "TRANS 0 0 60", "CARRIAGE"},
         {"TOOLPOST", "toolpost_4.stp", "box 150 150 90 -75 -75 0; cyl 60 30 0 0 90 Z; -box 60 152 25 -30 -76 30; -box 152 60 25 -76 -30 30", STEEL,
          "TRANS 0 -60 50", "CROSSSLIDE"},
         {"TAILSTOCK", "tailstock.stp", "box 260 300 200 0 -150 0; tube 90 60 220 -160 0 150 X", PAINT, "TRANS 1300 0 260", ""},
         {"TAILQUILL", "tail_quill.stp", "cyl 60 200 0 0 0 X; cone 20 60 40 -40 0 0 X", CHROME, "TRANS 1220 0 470", ""},
         {"LEADSCREW", "lead_screw.stp", "cyl 30 1520 0 0 0 X", CHROME, "TRANS 40 -200 150", ""},
     }},
    {"Milling/VR1-All",
     {
         // A vertical machining centre: base, column, saddle, table, head, magazine, enclosure and panel.
         {"BASE", "vmc_base.stp", "box 1900 2200 420 -950 -1100 0; -box 1700 2000 300 -850 -1000 -1; box 1300 300 80 -650 -1100 420", CAST, "TRANS 0 0 0", ""},
         {"COLUMN", "vmc_column.stp", "box 900 700 2000 -450 -350 0; -box 700 500 2002 -350 -250 -1; box 100 60 1900 -360 -410 100; box 100 60 1900 260 -410 100",
          CAST, "TRANS 0 -650 420", ""},
         {"SADDLE", "vmc_saddle.stp", "box 800 900 200 -400 -450 0; -box 300 902 80 -150 -451 -1", CAST, "TRANS 0 150 420", ""},
         {"TABLE", "vmc_table.stp",
          "box 1300 500 100 -650 -250 0; -box 1302 18 30 -651 -109 71; -box 1302 18 30 -651 -9 71; -box 1302 18 30 -651 91 71", CAST,
          "TRANS 0 150 620", ""},
         {"XRAIL_F", "vmc_rail_x.stp", "box 1500 35 30 -750 -17.5 0", STEEL, "TRANS 0 0 200", "SADDLE"},
         {"XRAIL_R", "vmc_rail_x.stp", "", STEEL, "TRANS 0 -300 200", "SADDLE"},
         {"YRAIL_L", "vmc_rail_y.stp", "box 35 1600 30 -17.5 -800 0", STEEL, "TRANS -300 100 420", ""},
         {"YRAIL_R", "vmc_rail_y.stp", "", STEEL, "TRANS 300 100 420", ""},
         {"HEAD", "vmc_head.stp", "box 500 700 800 -250 -350 0; -cyl 200 802 0 100 -1 Z", CAST, "TRANS 0 -250 1300", ""},
         {"SPINDLE", "vmc_spindle.stp", "tube 190 40 600 0 0 0 Z; cone 120 70 100 0 0 -100 Z", CHROME, "TRANS 0 -150 1100", ""},
         {"MOTOR", "vmc_motor.stp", "cyl 240 420 0 0 0 Z; box 160 160 80 -80 80 200", GREEN, "TRANS 0 -150 2100", ""},
         {"ZMOTOR", "vmc_zmotor.stp", "box 130 130 300 -65 -65 0", BLACK, "TRANS 0 -650 2420", ""},
         {"MAGAZINE", "vmc_magazine.stp", "cyl 700 120 0 0 0 Y; -cyl 600 40 0 -1 0 Y; -holes 24 70 620 122 0 -1 0 Y", ALU,
          "ROT 0 0 0 0 0 1 90|TRANS 900 -350 1800", ""},
         {"ARM", "vmc_arm.stp", "box 600 60 80 -300 -30 0; cyl 120 100 0 0 -60 Z", STEEL, "TRANS 500 -250 1500", ""},
         {"ENCLOSURE", "vmc_enclosure.stp", "box 2400 2400 2200 -1200 -1200 0; -box 2380 2380 2190 -1190 -1190 -1; -box 1200 20 1100 -600 1180 500", PAINT,
          "TRANS 0 0 420", ""},
         {"DOOR_L", "vmc_door.stp", "box 620 30 1150 0 0 0; -box 400 32 600 110 -1 300", ALU, "TRANS -610 1210 480", ""},
         {"DOOR_R", "vmc_door.stp", "", ALU, "TRANS -10 1240 480", ""},
         {"PANEL", "vmc_panel.stp", "box 500 120 700 -250 0 0; box 60 60 400 -30 30 -400", BLACK, "TRANS 1400 900 1200", ""},
         {"CHIPTRAY", "vmc_chip_tray.stp", "box 1700 500 200 -850 0 0; -box 1680 480 190 -840 10 11", STEEL, "TRANS 0 1000 0", ""},
         {"VICE", "vice_body.stp", "box 250 110 70 -125 -55 0; box 30 110 50 -125 -55 70; -box 180 50 20 -95 -25 55", PAINT, "TRANS 0 150 720", ""},
     }},
};

}  // namespace

const std::vector<ModelTable>& ModelTables() { return kTables; }
