/*
 * Stores each value a screen writes in a plain public field and returns the test's own powered and
 * keyIn to the screen, so a test can set inputs and compare outputs directly.
 */
#pragma once
// A CRT unit that records what the PMC screens write on it.
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"

#include <array>
#include <string>

struct FakePmcCrt : fanuc0i::IPmcCrt {
    std::array<std::string, 8> captions;
    // Stays -1 until a screen marks a key.
    int highlight = -1;
    std::string title, program, sequence, keyIn;
    bool powered = false;
    bool statusLine = true;
    // Precondition: n is 0 to 7, since the index is unchecked.
    void SetCaption(int n, const std::string& text) override { captions[size_t(n)] = text; }
    void HighlightSoftKey(int n) override { highlight = n; }
    void SetTitle(const std::string& text) override { title = text; }
    void SetProgramNumber(const std::string& text) override { program = text; }
    void SetSequenceNumber(const std::string& text) override { sequence = text; }
    bool IsPowered() const override { return powered; }
    std::string KeyInText() const override { return keyIn; }
    void ClearKeyIn() override { keyIn.clear(); }
    void ShowStatusLine(bool shown) override { statusLine = shown; }
    // An unset key leaves nothing between its bars, as in G.DATA|G.CONT|NO.SRH||INIT.
    std::string Captions() const { return captions[1] + "|" + captions[2] + "|" + captions[3] + "|" + captions[4] + "|" + captions[5]; }
};
