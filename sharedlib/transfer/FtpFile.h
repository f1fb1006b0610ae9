#pragma once
// The local-file end of one FTP data transfer.
#include "sharedlib/core/LumoExport.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace nsFTP {

// What a data transfer hands its bytes to, or takes them from.
class ITransferNotification {
public:
    // A block arrived; false when it could not be kept (the transfer then fails).
    virtual bool OnBytesReceived(const char* buffer, std::size_t count) = 0;
    // Fills at most size bytes into buffer; count = bytes filled, 0 at the end. False on a read error.
    virtual bool OnPreBytesSend(char* buffer, std::size_t size, std::size_t& count) = 0;

protected:
    ~ITransferNotification() = default;
};

class LUMO_API CFtpFile : public ITransferNotification {
public:
    CFtpFile() = default;
    CFtpFile(const CFtpFile&) = delete;
    CFtpFile& operator=(const CFtpFile&) = delete;
    // Closes the stream exactly once, if one is open.
    ~CFtpFile();

    // Opens the file with a C stream mode ("ab", "wb", "rb"); a file already open is closed first.
    bool Open(const std::string& path, const char* mode);
    // Flushes and closes; false when buffered bytes could not be written.
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }
    // Byte position of the stream's end, -1 on error.
    long long Size();
    bool Seek(long long offset);

    bool OnBytesReceived(const char* buffer, std::size_t count) override;
    bool OnPreBytesSend(char* buffer, std::size_t size, std::size_t& count) override;

private:
    std::FILE* m_file = nullptr;
};

}  // namespace nsFTP
