// LINK: hnc21t_core
// Arbitrary bytes as the HNC-21T's "iodefine.ini", then what the lab does with the table: board
// inputs on every mapped pin, the outputs switched, a poll and the over-travel sensors.
#include "controllers/hnc21t/core/HncIoTable.h"
#include "tools/fuzz/FuzzFile.h"

#include <string>

namespace {

struct Lab : hnc21t::IHncIoLab {
    bool HasDevice() const override { return true; }
    int SetPin(const std::string&, const std::string&, int) override { return 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Lab lab;
    hnc21t::HncIoTable table(lab);
    table.LoadIoDefinition(FuzzWriteFile("iodefine.ini", data, size));
    table.ResetImages();
    int value = size ? data[0] & 1 : 0;
    for (const hnc21t::SocketMap& pin : table.Pins()) {
        table.SetInputFromLab(pin.connector, pin.pinName, value);
        int bit = 0;
        table.GetOutputForLab(pin.connector, pin.pinName, bit);
        value ^= 1;
    }
    for (int s = 0; s < hnc21t::kSignalCount; ++s) table.SwitchOutput(s, (s & 1) != 0);
    hnc21t::HncPollState state;
    state.refMode = 1;
    state.toolChangeRunning = 1;
    table.PollLabInputs(state);
    int bits[8];
    for (const hnc21t::IoPoint& p : table.Points()) table.ReadIoByte(p.kind == "X", p.byte, bits);
    for (int axis = -1; axis < 4; ++axis) table.SetAxisLimitState(axis, size % 11);
    return 0;
}
