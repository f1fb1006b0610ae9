#pragma once
// Makes the 802D screen build its area pages from this folder (the POSITION and PROGRAM pages so far); the
// program calls it once before the first screen opens.
void Install802DPages();
