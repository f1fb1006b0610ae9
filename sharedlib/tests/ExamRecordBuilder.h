#pragma once
// Byte images of answered-paper headers and uploaded-workpiece records, as the student program
// writes them.
#include <cstdint>
#include <cstring>
#include <string>

namespace lumotest {

struct RecordBytes {
    std::string bytes;
    RecordBytes& Int(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        bytes += {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
        return *this;
    }
    RecordBytes& Double(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) bytes += char(u >> (8 * i));
        return *this;
    }
    RecordBytes& Raw(const std::string& b) {
        bytes += b;
        return *this;
    }
    RecordBytes& Text(const std::string& t) {
        Int(int32_t(t.size()));
        bytes += t;
        return *this;
    }
    // year, month, day of week, day, hour, minute, second, milliseconds
    RecordBytes& Time(int year, int month, int day, int hour, int minute) {
        for (int v : {year, month, 0, day, hour, minute, 0, 0}) bytes += {char(v), char(v >> 8)};
        return *this;
    }
    RecordBytes& UserName(const std::string& user) { return Text("USERNAME").Text(user).Text("ENDINFOR"); }
};

struct Examinee {
    std::string name, unit, number, seat;
};

// A version-3 answered paper with its question count (no questions follow).
inline std::string PaperHeader(const Examinee& who, int minute, int allowed, int used, int count) {
    RecordBytes r;
    r.Int(3).Text(who.seat).UserName("student").Text(who.name).Text(who.unit).Text(who.number);
    r.Time(2024, 5, 17, 9, minute).Int(allowed).Int(used).Double(100).Double(80).Int(0).Int(count);
    return r.bytes;
}

// A version-5 uploaded-workpiece record.
inline std::string WorkpieceRecord(const Examinee& who, int minute) {
    RecordBytes r;
    r.Int(5).UserName("student").Int(1).Text(who.name).Text(who.unit).Text(who.number).Text(who.seat).Text("desc");
    r.Time(2024, 5, 17, 10, minute);
    for (int i = 0; i < 6; ++i) r.Double(i);
    r.Int(1).Text("remark").Int(2).Int(3);
    return r.bytes;
}

}  // namespace lumotest
