// Serial transfer over a pseudo-terminal pair that socat links on 127.0.0.1's machine.
#include "PeerProcess.h"
#include "TestSupport.h"
#include "sharedlib/transfer/CommInfo.h"
#include "sharedlib/transfer/SerialTransfer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace lumotest;
namespace fs = std::filesystem;

namespace {

// socat runs for one test and links two raw pseudo-terminals, ttyA and ttyB, in the temporary
// folder. The library writes to ttyA through Port(), while the fixture holds ttyB open in far and
// reads there what came through.
class PtyPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        socat = std::make_unique<PeerProcess>(std::vector<std::string>{
            "/usr/bin/socat", "pty,raw,echo=0,link=" + (dir / "ttyA"), "pty,raw,echo=0,link=" + (dir / "ttyB")});
        // The links appear some time after socat has started, so they are looked for every 20 ms
        // for up to 10 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(fs::exists(dir / "ttyA") && fs::exists(dir / "ttyB")) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(dir / "ttyB")) << "socat did not start";
        // O_NOCTTY keeps the terminal from becoming the test program's controlling terminal;
        // O_NONBLOCK makes a read with no data return at once.
        far = ::open((dir / "ttyB").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(far, 0);
        // Raw mode switches off echo and newline translation, so a block's bytes arrive as they
        // were sent.
        termios t{};
        ::tcgetattr(far, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(far, TCSANOW, &t);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp failed, and far is still -1 if that happened
        // before the open.
        if (far >= 0)
            ::close(far);
    }
    // What reached the far end within the time given.
    std::string Received(std::size_t expected, int timeoutMs = 5000)
    {
        std::string got;
        // Waiting ends at the expected size or at the deadline, and whatever came is returned.
        // Asking for 1 byte with a short time therefore checks that nothing arrives.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char buffer[4096];
        while (got.size() < expected && std::chrono::steady_clock::now() < deadline) {
            pollfd p{far, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                const ssize_t n = ::read(far, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return got;
    }
    std::string Port() const { return dir / "ttyA"; }

    TempDir dir;
    std::unique_ptr<PeerProcess> socat;
    int far = -1;
};

TEST_F(PtyPair, BlockReachesTheFarEndAfterTheReadyBox)
{
    BoxRecorder boxes;
    std::string program = "%\nO0001\nG90 G54 G00 X0 Y0\nM30\n%\n";
    for (int i = 0; i < 200; ++i)
        program += "N" + std::to_string(i) + " G01 X" + std::to_string(i) + "\n";
    // 7E1 and 8N1 framings; the second call shows the first one released the port.
    EXPECT_EQ(TransferDataToPort(program.data(), static_cast<int>(program.size()), Port().c_str(), 9600, 2, 0, 7), 1);
    EXPECT_EQ(Received(program.size()), program);
    EXPECT_EQ(TransferDataToPort(program.data(), static_cast<int>(program.size()), Port().c_str(), 19200, 0, 0, 8), 1);
    EXPECT_EQ(Received(program.size()), program);
    // One box for each of the two transfers, counted before the empty block below is sent.
    ASSERT_EQ(boxes.texts.size(), 2u);

    EXPECT_EQ(TransferDataToPort(nullptr, 0, Port().c_str(), 9600, 0, 0, 8), 1);
    EXPECT_EQ(Received(1, 200), "");
}

TEST_F(PtyPair, MissingBusyOrRefusedPortsGiveZeroWithTheParameterBox)
{
    BoxRecorder boxes;
    // holder keeps ttyA open to the end of the test, which makes the second case a busy port.
    CCommInfo holder;
    holder.SetPortName(Port());
    ASSERT_TRUE(holder.Open());
    // Each row has one thing wrong. The rows with a bad baud rate, parity or size name ttyB, which
    // no CCommInfo holds, so a busy ttyA can't be what refuses them.
    const struct {
        std::string port;
        int baud, parity, stop, size;
    } cases[] = {{(dir / "no-such-tty"), 9600, 0, 0, 8},
                 {Port(), 9600, 0, 0, 8},  // held by the object above
                 {dir / "ttyB", 12345, 0, 0, 8},
                 {dir / "ttyB", 9600, 7, 0, 8},
                 {dir / "ttyB", 9600, 0, 0, 9},
                 {"", 9600, 0, 0, 8},
                 {std::string(300, 'x'), 9600, 0, 0, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(TransferDataToPort("x", 1, c.port.c_str(), c.baud, c.parity, c.stop, c.size), 0) << c.port;
    EXPECT_EQ(boxes.texts.size(), std::size(cases));
}

TEST_F(PtyPair, WriteThatEndsShortReportsFailure)
{
    BoxRecorder boxes;
    // Nobody reads the far end: the pair's buffers fill and the write runs out of its allowance.
    CCommInfo port;
    port.SetPortName(Port());
    // At 1 µs per byte the 1,048,576 bytes below earn about 1.05 s, so the write gives up soon.
    port.SetWriteTimePerByte(std::chrono::microseconds(1));
    ASSERT_TRUE(port.Open());
    const std::string block(1 << 20, 'G');
    EXPECT_FALSE(port.Write(block.data(), block.size()));
    // The count covers the part that went out before the time ended, so it stays below the block's
    // size.
    EXPECT_LT(port.BytesWritten(), static_cast<int>(block.size()));
    EXPECT_FALSE(port.Write("x", 1)) << "the port is not running after a write";
    port.Release();
}

}  // namespace
