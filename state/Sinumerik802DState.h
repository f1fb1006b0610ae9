#pragma once
// What the SINUMERIK 802D windows keep of the controller state for the whole run.

// 1 while the 802D key pad is in its wide layout, 0 upright; a key pad made later starts in it.
extern int g802DKeyPadWide;
