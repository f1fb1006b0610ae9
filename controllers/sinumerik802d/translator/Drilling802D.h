// The 802D drilling and boring cycles CYCLE81 to CYCLE89 and CYCLE840: a completed call block
// (its parameters, the tool position at the call, its Z origin and spindle state) into the
// tool-tip points of one hole. A dwell is a run of equal points, five a second.
#pragma once

#include "controllers/sinumerik802d/translator/SiemensCodeClass_802DM.h"

#include <cstddef>
#include <vector>

namespace drilling802d {

using Block = SiemensCodeClass_802DM;

// A point in machine coordinates, 0 rapid or 1 feed, with the spindle state it runs with (-1:
// the call's).
struct Point {
    double x, y, z;
    int motion;
    int spindle;
};

// The points of a call, at most `room` of them: past it the list is marked full and the call
// is to be refused whole.
struct Points {
    explicit Points(size_t room) : room(room) {}
    void Add(int times, double x, double y, double z, int motion, int spindle = -1);
    std::vector<Point> list;
    size_t room;
    bool full = false;
};

// Each fills out and returns 1, or reports the first failing check and returns 0 with nothing
// written. CYCLE84 and CYCLE840 leave the call's spindle state at their SDAC state.
int Cycle81(const Block& call, Points& out);
int Cycle82(const Block& call, Points& out);
int Cycle83(const Block& call, Points& out);
int Cycle84(Block& call, Points& out);
int Cycle840(Block& call, Points& out);
int Cycle85(const Block& call, Points& out);
int Cycle86(const Block& call, Points& out);
int Cycle87(const Block& call, Points& out);
int Cycle88(const Block& call, Points& out);
int Cycle89(const Block& call, Points& out);

// The drilling cycle the call's code names: its result, or -1 for a code of no drilling cycle.
int Run(Block& call, Points& out);

// The thread lead of the MPIT size; 4.0 for a size the table does not list.
double PitchOfSize(double mpit);

}  // namespace drilling802d
