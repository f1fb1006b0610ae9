#pragma once
// The FANUC 0i-M modal state follows the points the run plays: the G code of each modal group, F,
// S, T, H, D, M, the program and the sequence number, as the milling unit's pages show them.
struct ToolPathPoint;

// Registers the played-point hook of machine kinds 6 and 7.
void RegisterFanucMillModal();
// The GUI thread's side of the hook: the state's modal values from the point.
void TakeFanucMillPlayedPoint(const ToolPathPoint& point);
