#pragma once
// One serial port, opened for sending a block: raw 8-bit transfer with XON/XOFF flow control at
// the caller's framing. A reader thread drains and drops what arrives while the port is open.
#include "sharedlib/core/LumoExport.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

class LUMO_API CCommInfo {
public:
    // Parity codes: 0 none, 1 odd, 2 even, 3 mark, 4 space. Stop-bit codes: 0 one, 1 one and a
    // half (sent as two: the line discipline has no half bit), 2 two.
    CCommInfo() = default;
    CCommInfo(const CCommInfo&) = delete;
    CCommInfo& operator=(const CCommInfo&) = delete;
    ~CCommInfo();

    // A name without "/" is a device of /dev ("ttyS0"); otherwise a path. Names longer than
    // kMaxPortName are refused by Open.
    void SetPortName(const std::string& name) { m_portName = name; }
    void SetBaudRate(int baud) { m_baudRate = baud; }
    void SetParity(int parity) { m_parity = parity; }
    void SetStopBits(int stopBits) { m_stopBits = stopBits; }
    void SetByteSize(int byteSize) { m_byteSize = byteSize; }
    // The write may take this long per byte; by default 2 ms, or twice the time of one character
    // where the baud rate needs more.
    void SetWriteTimePerByte(std::chrono::microseconds perByte) { m_writeTimePerByte = perByte; }

    // Opens the existing device exclusively and sets it up; true when it is open (also when it
    // already was).
    bool Open();
    bool IsOpen() const { return m_fd >= 0; }
    // Stops the reader and writes the whole block within the write allowance. The count written
    // is BytesWritten(); true only when every byte was handed to the driver.
    bool Write(const void* data, std::size_t length);
    int BytesWritten() const { return m_bytesWritten; }
    void Release();

    static constexpr std::size_t kMaxPortName = 255;

private:
    bool Configure();
    void StopReader();
    void ReadLoop();
    std::chrono::microseconds WriteAllowancePerByte() const;

    std::string m_portName;
    int m_baudRate = 9600;
    int m_parity = 0;
    int m_stopBits = 0;
    int m_byteSize = 8;
    std::chrono::microseconds m_writeTimePerByte{0};
    int m_fd = -1;
    int m_bytesWritten = 0;
    std::atomic<bool> m_running{false};
    std::thread m_reader;
};
