; O0001: a FANUC-style milling program for the demonstration blank (100 x 80 x 40): a rounded
; outline with the end mill T1, then a slot with the ball-nose mill T3. G54 is zero: machine
; coordinates of the spindle nose, the blank's top at Z = tool length - 310.
G54 G90 G17 G71 G94
T1 M6
S3000 M03 M08
G0 X-415 Y-220 Z-200
G1 Z-238 F250
G1 X-385
G3 X-385 Y-180 I0 J20
G1 X-415
G3 X-415 Y-220 I0 J-20
G0 Z-200
T3 M6
S4000 M03
G0 X-440 Y-200
G1 Z-243 F400
G1 X-360
G0 Z-150 M09
M05
M30
