#include "server/admin/TicketNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(TicketNumbers, PartsAndPadding) {
    const struct {
        const char* date;
        int room, batch, serial;
        const char* number;
    } cases[] = {
        {"2013-5-20", 3, 12, 0, "2013520030120000"},
        {"2013-5-20", 3, 12, 10, "2013520030120010"},
        {"2013-5-20", 10, 100, 0, "2013520101000000"},
        {"2013-5-20", 1, 1, 99, "2013520010010099"},
        {"2013-5-20", 1, 1, 100, "2013520010010100"},
        {"2013-5-20", 1, 1, 1000, "20135200100101000"},
        {"2013-5-2", 3, 12, 0, "201352030120000"},
        {"5-20", 3, 12, 0, "520030120000"},
        {"20130520", 3, 12, 0, "20130520030120000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TicketNumber(SplitExamDate(c.date), c.room, c.batch, c.serial), c.number) << c.date << " " << c.serial;
    const ExamDateParts parts = SplitExamDate("2013-05-20");
    EXPECT_EQ(parts.year, "2013");
    EXPECT_EQ(parts.month, "05");
    EXPECT_EQ(parts.day, "20");
    EXPECT_EQ(SplitExamDate("5-20").year, "");
}

}  // namespace
