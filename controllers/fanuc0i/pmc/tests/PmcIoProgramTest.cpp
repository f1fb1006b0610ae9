// The PMC I/O PROGRAM items: values by kind, choices, EXEC naming the project file, cursor ends.
#include "controllers/fanuc0i/pmc/PmcIoProgram.h"

#include "common/AppGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fanuc0i::CPmcIoProgram;

namespace {

struct Calls {
    std::vector<std::string> writes, reads;
    bool written = true, read = true;
};

CPmcIoProgram::Host Recording(Calls& calls) {
    CPmcIoProgram::Host host;
    host.writeProject = [&calls](const std::string& path) {
        calls.writes.push_back(path);
        return calls.written;
    };
    host.readProject = [&calls](const std::string& path) {
        calls.reads.push_back(path);
        return calls.read;
    };
    return host;
}

TEST(PmcIoProgram, ExecWritesOrReadsTheNumberedProject) {
    SetAppDirectory("/opt/kt");
    Calls calls;
    CPmcIoProgram page(Recording(calls));
    ASSERT_TRUE(page.LoadItems(KT_SOURCE_DIR "/data/bin/fanuc0im/pmc_param/pmc_io_prm.ini"));
    ASSERT_EQ(page.Items().size(), 4u);
    // No error before an EXEC, and the PMC runs as its menu says.
    EXPECT_EQ(page.StatusText(), "");
    EXPECT_STREQ(page.RunText(), "RUN");
    const auto rows = page.ListRows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], (std::array<std::string, 3>{"DEVICE", "=", "M-CARD"}));
    EXPECT_EQ(rows[1][0], "");  // "temp"
    EXPECT_EQ(rows[2][2], "WRITE");
    EXPECT_EQ(rows[6][2], "@PMC-PA.PRM");
    page.OnExec();  // on DEVICE: nothing
    EXPECT_TRUE(calls.writes.empty() && calls.reads.empty());
    page.OnCursorUp();  // the first item: stays
    EXPECT_EQ(page.CurrentItem(), 0);
    page.OnCursorDown();
    EXPECT_EQ(page.Captions()[3], "READ");
    page.OnChoose(4);  // READ
    page.OnCursorDown();
    page.OnCursorDown();
    page.OnCursorDown();  // the last item: stays on FILE NO.
    EXPECT_EQ(page.CurrentItem(), 3);
    page.OnExec();  // file number 0
    EXPECT_EQ(page.StatusText(), "I/O WRITE ERROR 30");
    EXPECT_TRUE(page.OnInput(" 12 "));
    EXPECT_EQ(page.ListRows()[6][2], "12");
    page.OnExec();
    EXPECT_EQ(calls.reads, std::vector<std::string>{"/opt/kt/fanuc0im/PLC_PROJECT/12.plc"});
    EXPECT_EQ(page.StatusText(), "");
    // A READ that found no project shows the error too.
    calls.read = false;
    page.OnExec();
    EXPECT_EQ(calls.reads.size(), 2u);
    EXPECT_EQ(page.StatusText(), "I/O WRITE ERROR 30");
    page.OnCursorUp();
    page.OnCursorUp();
    page.OnChoose(3);  // WRITE
    page.OnCursorDown();
    page.OnCursorDown();
    page.OnExec();
    EXPECT_EQ(calls.writes, std::vector<std::string>{"/opt/kt/fanuc0im/PLC_PROJECT/12.plc"});
    page.OnCursorUp();
    page.OnCursorUp();
    page.OnChoose(5);  // COMPAR
    page.OnCursorDown();
    page.OnCursorDown();
    page.OnExec();
    EXPECT_EQ(page.StatusText(), "I/O WRITE ERROR 30");
    EXPECT_EQ(calls.writes.size(), 1u);
    // A write that did not reach the file shows the error, not an empty status line.
    page.OnCursorUp();
    page.OnCursorUp();
    page.OnChoose(3);
    page.OnCursorDown();
    page.OnCursorDown();
    page.OnExec();
    EXPECT_EQ(page.StatusText(), "");
    calls.written = false;
    page.OnExec();
    EXPECT_EQ(calls.writes.size(), 3u);
    EXPECT_EQ(page.StatusText(), "I/O WRITE ERROR 30");
    SetAppDirectory("");
}

TEST(PmcIoProgram, ValuesByKindAndItemsCutShort) {
    struct Case {
        const char* name;
        int kind;
        const char* value;
    };
    const Case cases[] = {{"DEVICE", 4, "F-ROM"}, {"DEVICE", 5, "text"}, {"DATA KIND", 3, "LADDER"}, {"DATA KIND", 4, ""},
                          {"DATA KIND", 5, "PARAM"}, {"FILE NO.", 7, "7"}, {"OTHER", 3, "text"}};
    for (const Case& c : cases) {
        fanuc0i::PmcIoRecord item;
        item.text1 = c.name;
        item.kind = c.kind;
        item.text2 = "text";
        EXPECT_EQ(CPmcIoProgram::ValueText(item), c.value) << c.name << c.kind;
    }
    Calls calls;
    CPmcIoProgram page(Recording(calls));
    page.ParseItems("title\nDEVICE\nDEVICE\ntemp\n-\nFUNCTION\nFUNCTION\n");
    ASSERT_EQ(page.Items().size(), 1u);
}

}  // namespace
