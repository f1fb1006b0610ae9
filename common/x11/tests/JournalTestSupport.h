#pragma once
// Reading macro files and describing events in the journal tests.
#include "common/InputEvent.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadMacroFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The records after the 6-byte header.
inline std::vector<EVENTMSG> MacroRecords(const std::string& data) {
    std::vector<EVENTMSG> events;
    for (size_t at = 6; at + kEventRecordSize <= data.size(); at += kEventRecordSize)
        events.push_back(DecodeEvent(reinterpret_cast<const unsigned char*>(data.data() + at)));
    return events;
}

// One line of message and parameters per event (times differ between recording and replay).
inline std::string DescribeEvents(const std::vector<EVENTMSG>& events) {
    std::string out;
    char line[64];
    for (const EVENTMSG& e : events) {
        std::snprintf(line, sizeof line, "%04X %08X %08X\n", e.message, e.paramL, e.paramH);
        out += line;
    }
    return out;
}
