#pragma once
// One parsed block (line) of an HNC-21T lathe program: the words of the line as typed fields and
// the modal state the line inherits. A caller keeps a template block that carries the modal fields
// from line to line, calls ResetLineFields before each line and CheckBlock to fill the line in.
// Codes hold the plain G or M number. The checks that prepare a line (block skip, bracket
// comments) and recognise WHILE/ENDW and IF/ELSE/ENDIF are here as well.
//
// CheckBlock reports a bad line in the output-message list (level 1, refreshed) and a message box
// and returns 0; the block then keeps what the words before the error set.
#include <cstdint>
#include <span>
#include <string>

#include "common/RecycledAllocation.h"

class FanucCodeClass_HNC21T : public RecycledAllocation<FanucCodeClass_HNC21T, 1u << 19> {
public:
    static constexpr int kVariables = 8000;  // #0 .. #7999; G65/M98 arguments A .. Z are #0 .. #25

    // Modal values from the HNC-21T state (tool, S, F, diameter, coolant, gear) and the machining
    // run flag (spindle); the shared current G becomes 0.
    FanucCodeClass_HNC21T();
    FanucCodeClass_HNC21T(const FanucCodeClass_HNC21T&) = default;
    FanucCodeClass_HNC21T& operator=(const FanucCodeClass_HNC21T&) = default;
    virtual ~FanucCodeClass_HNC21T() = default;

    // Multiplier of values written without a decimal point.
    void SetScale(double scale) { m_dScale = scale; }
    // Clears the fields that belong to one line only.
    void ResetLineFields();
    void CancelDrillingMode();

    // 1 for a valid or empty line; 0 after reporting its error. variables: #0 .. #7999 (a shorter
    // table is only read and written within its size).
    int CheckBlock(std::string line, std::span<double> variables);
    // The address of the word at start: "%", a letter, "RC=", "RL=", "#[expr]=" or "#n=" (n 0 ..
    // 7999). 0 with an empty message at the end of the line; 0 with the message for another address.
    static int ReadAddress(const std::string& line, int start, int& end, std::string& address, std::string& msg);
    // The last position of the value that starts at start; expr 1 for an expression.
    static int FindValueEnd(const std::string& line, const std::string& address, int start, int& end, int& expr);
    // 0 for a value the word cannot take (an integer word outside its range, O below 1).
    int ApplyWord(const std::string& address, double value, int scaled, std::span<double> variables);

    // Drops a ";" comment or a bracketed one; 0 with the message for unpaired brackets.
    // errorColumn is -2 for an empty line or "%", the column of a surplus ")" otherwise.
    static int CheckBrackets(std::string& line, std::string& msg, int& errorColumn);
    // The line without blanks; 1 for a "/" line while block skip is on, else the "/" is dropped.
    static int IsSkippedLine(std::string& line);
    static int IsWhileLine(const std::string& line, std::string& msg);
    static int IsIfLine(const std::string& line, std::string& msg);
    static int IsEndwLine(const std::string& line, std::string& msg);
    static int IsElseLine(const std::string& line, std::string& msg);
    static int IsEndifLine(const std::string& line, std::string& msg);

    int m_nHasT = 0;
    int m_nArcDir = 0;  // 0 straight, 1 G02, -1 G03
    int m_nLineId = 0;
    uint8_t m_cPrevXOffsetNo = 255, m_cPrevZOffsetNo = 255, m_cXOffsetNo = 255, m_cZOffsetNo = 255;  // 255 none
    int m_nCompChanged = 0;
    uint8_t m_cToolNo = 0;
    int m_nLastG = 0;
    int m_nKind = 0;  // 0 no motion, 1 motion, 2 cycle, 3 G76, 4 G80 .. G82
    int m_nSeqNo = 0;
    int m_nProgNo = 0;
    int m_nTWord = 1;
    int m_nDrillRepeat = 0;
    double m_dDrillDepth = 0.0;
    double m_dCycleDepth = 0.0;
    double m_dCycleR = 0.0;
    double m_dThreadI = 0.0;
    int m_nThreadC = 0;
    float m_fThreadLead = 0.0f;
    double m_dCycleE = 0.0;
    int m_nCycleP = 0, m_nCycleQ = 0;
    double m_dRoughX = 0.0, m_dRoughZ = 0.0;
    double m_dThreadQ2 = 0.0;
    int m_nCallP = 0, m_nCallL = 0;
    int m_nProgIndex = 0;
    double m_dThreadK = 0.0;
    double m_dThreadQ = 0.0;
    double m_dS = 0.0;
    double m_dF = 0.0;
    double m_dCycleF = 0.0;  // F of a G70 .. G73 line: the feed of the cycle's own moves
    int m_nHasF = 0;
    double m_dX = 0.0, m_dZ = 0.0;
    double m_dI = 0.0, m_dK = 0.0;
    double m_dR = 0.0;
    double m_dC = 0.0;
    double m_dRL = 0.0, m_dRC = 0.0;
    double m_dCurX = 0.0, m_dCurZ = 0.0;
    double m_dXCopy = 0.0, m_dZCopy = 0.0;
    double m_dTaperI = 0.0;
    double m_dOriginX = 0.0, m_dOriginZ = 0.0;
    uint8_t m_bHasU = 0, m_bHasW = 0, m_bHasX = 0, m_bHasZ = 0;
    int m_nSpindle = 0;  // 0 stopped, 1 M03, 2 M04
    double m_dScale = 1.0;
    double m_dDwell = 0.0;  // seconds
    int m_nNonModalG = 10;
    int m_nMotionG = 0;
    int m_nCycleG = 0;
    int m_nCompG = 40;
    int m_nUnitG = 21;
    int m_nPrevDrillG = 80;
    int m_nDrillG = 80;  // 80: no drilling cycle modal
    int m_nWorkG = 54;
    int m_nWorkGiven = 0;
    int m_nDistG = 90;
    int m_nFeedModeG = 0;
    int m_nDiamG = 36;
    int m_nM = -1;
    int m_nM9x = 0;  // 0, 94, 95, 97, or 192 for M95 and M97 in one block
    int m_nCoolant = 9;
    int m_nGear = 41;
    int m_nReserved = 0;  // always 0; carried into the points

private:
    bool DrillingModal() const { return m_nDrillG != 80; }
    void ApplyG(int g);
    // The letter words after G; false for a value an integer field cannot take.
    bool ApplyLetter(char letter, double v, double sv);
};
