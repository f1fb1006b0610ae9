#include "server/admin/TicketNumbers.h"

#include <string>

namespace {

// The number after enough zeros for `width` digits (none added from that width on).
std::string Padded(int number, size_t width) {
    std::string digits = std::to_string(number);
    if (number >= 0 && digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

ExamDateParts SplitExamDate(const std::string& date) {
    ExamDateParts parts;
    const size_t last = date.rfind('-');
    if (last == std::string::npos) {
        parts.day = date;
        return parts;
    }
    parts.day = date.substr(last + 1);
    const std::string front = date.substr(0, last);
    const size_t second = front.rfind('-');
    if (second == std::string::npos) {
        parts.month = front;
        return parts;
    }
    parts.year = front.substr(0, second);
    parts.month = front.substr(second + 1);
    return parts;
}

std::string TicketNumber(const ExamDateParts& date, int room, int batch, int serial) {
    // The serial keeps one leading zero from 100 on ("0%d"), so 1000 reads 01000.
    const std::string serialPart = serial < 1000 ? Padded(serial, 4) : "0" + std::to_string(serial);
    return date.year + date.month + date.day + Padded(room, 2) + Padded(batch, 3) + serialPart;
}
