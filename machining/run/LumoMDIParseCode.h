#pragma once
// The word reader of one MDA line of the SINUMERIK panel: its own small vocabulary of addresses,
// range checks and messages, apart from the translator's block record. One object serves a whole
// MDA text; the modal G codes, F, S, T and D stay from line to line, while the axis flags, the M
// word and the G158 marker belong to the line that gave them.
#include <cstdint>
#include <string>

class CLumoMDIParseCode {
public:
    static constexpr double kUnset = -1e100;
    // The longest value text of a word.
    static constexpr size_t kMaxValueText = 127;

    // Reads the current tool, edge, active plane and programmable offset of the controller state.
    CLumoMDIParseCode();
    virtual ~CLumoMDIParseCode() = default;

    // Reads one line into the fields: 1 accepted, 0 refused with Error() set (the language text
    // formatted with the trimmed line).
    int ParseLine(const std::string& line);
    // The address of the next word from `start`: 1 for an address of the vocabulary; `pos` gets
    // where the scan stopped. A "%" ends the words of the line (0, `pos` at the end).
    int ScanAddress(const std::string& line, size_t start, size_t& pos, std::string& address) const;
    // The last character of the number that begins at `start`: 1 found, 0 none (`pos` untouched).
    static int ScanNumber(const std::string& line, size_t start, size_t& pos);
    // Stores one word: 1 stored or ignored, 0 refused with `errorKey` set ("section/key").
    int SetWord(const std::string& address, double value, std::string& errorKey);

    const std::string& Error() const { return m_error; }
    // True when the CR=, AR=, IX=, JY=, KZ= values are given.
    bool HasCR() const { return m_dCR > -1e10; }
    bool HasAR() const { return m_dAR > -1e10; }
    static bool HasPoint(double v) { return v > -1e8; }
    bool HasFeed() const { return m_dFeed > -1e99; }

    int m_nCoordSys = -1;
    uint8_t m_bHasX = 0, m_bHasY = 0, m_bHasZ = 0;
    int m_nDistMode = 90;
    int m_nTool = 0;
    int m_nMCode = -1;
    uint8_t m_nEdge = 0;
    int m_nSpeed = -1;
    // The S word was in the line just read.
    uint8_t m_bHasS = 0;
    int m_nFeed = -1;
    // The F word as written (m_nFeed is cut to a whole number); unset before the text's first F.
    double m_dFeed = kUnset;
    double m_dZ = 0, m_dK = 0, m_dKZ = kUnset;
    double m_dY = 0, m_dJ = 0, m_dJY = kUnset;
    double m_dX = 0, m_dI = 0, m_dIX = kUnset;
    double m_dCR = kUnset, m_dAR = kUnset;
    int m_nMotion = 0;
    int m_nG158 = -1;
    int m_nPlane = 17;
    double m_dProgOffset[3] = {0, 0, 0};

private:
    std::string m_error;
};
