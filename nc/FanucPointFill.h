#pragma once
// Tool-path points of FANUC lathe blocks: the lathe pages make one point per position of a move
// and hand it to the translator with its block (CLumoCLFCommand::AddFanucPoint), so that FANUC
// runs share the point list, the run loops and the view with every other controller.
#include "state/ToolPathPoint.h"

class FanucCodeClass;

// A new point at the position with the words every point starts with; the FANUC words are left
// at zero.
ToolPathPoint InitModalBlockState(int line, double x, double y, double z);
// A copy of every word but the FANUC ones, which start at zero.
ToolPathPoint CopyToolPathPoint(const ToolPathPoint& point);
// The FANUC words of the block: program index, dwell, ten modal G groups (one-shot, constant
// surface speed, feed mode, unit, compensation, length, stroke check, drilling cycle, work
// offset, plane), the modal state's feed mode (G99 as G95, else G94), the motion code, the M
// code, tool and sequence number, whether X and Z were written, coolant, and the thread lead of
// a G32, G92 or G76 block.
void CopyFanucCodes(ToolPathPoint& point, const FanucCodeClass& block);
// The block's F limited to 6 .. 9999 (no override).
void SetFanucFeed(ToolPathPoint& point, const FanucCodeClass& block);
// A point of the block completed as the lathe plays it: the position kept from the last point
// (last, if any) or moved by the tool offsets the block selects, then the block's words, the
// tool in force, work origin, feed, speed, spindle and arc sense.
void FillFanucPoint(const FanucCodeClass& block, ToolPathPoint& point, const ToolPathPoint* last, int8_t arcDirection);
