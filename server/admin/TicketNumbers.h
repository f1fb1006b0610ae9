#pragma once
// Admission-ticket numbers: year, month and day of the exam date as written, the room in two
// digits, the exam batch in three and the serial in four (more from 1000 on), joined without
// separators: 2013-5-20, room 3, batch 12, serial 0 give "2013520030120000".
#include <string>

struct ExamDateParts {
    std::string year;
    std::string month;
    std::string day;
};

// Splits at the last two "-": the day after the last, month and year before it; a missing "-"
// leaves the parts on its left empty.
ExamDateParts SplitExamDate(const std::string& date);

std::string TicketNumber(const ExamDateParts& date, int room, int batch, int serial);
