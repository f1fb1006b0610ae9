#pragma once
// Two tables of the SINUMERIK machine control panel, without the window: the feed override steps
// and the PC keyboard as the key pad (US layout).
#include <string>

namespace sinumerik {

// The feed override step after value in the direction (+1 up, -1 down), kept at both ends: -1 for
// a value that is no step of the table (it then stays as it is).
int FeedOverrideStep(double value, int direction);
double FeedOverrideValue(int step);
constexpr int kFeedOverrideSteps = 23;

// What a PC key-down does on the panel.
struct PcKeyAction {
    enum Kind { None, Command, Type } kind = None;
    int command = 0;      // a key pad command (cursor keys, DEL, INPUT)
    int shiftLatch = -1;  // the key pad SHIFT latch for the command (-1 as it stands)
    std::string text;     // typed characters
};
// qtKey a Qt::Key value; keypad for the numeric block; shiftLatch the key pad's SHIFT latch.
PcKeyAction TranslatePcKey(int qtKey, bool shift, bool keypad, bool shiftLatch);

}  // namespace sinumerik
