/*
 * Wraps one C stream as the local end of a transfer: received blocks are appended at the stream's
 * position and blocks to send are read from it, starting where Open's mode or Seek left it.
 */
#include "sharedlib/transfer/FtpFile.h"

#include <utility>

namespace nsFTP {

CFtpFile::~CFtpFile()
{
    if (std::FILE* file = std::exchange(m_file, nullptr))
        std::fclose(file);
}

bool CFtpFile::Open(const std::string& path, const char* mode)
{
    Close();
    m_file = std::fopen(path.c_str(), mode);
    return m_file != nullptr;
}

bool CFtpFile::Close()
{
    std::FILE* file = std::exchange(m_file, nullptr);
    return file == nullptr || std::fclose(file) == 0;
}

long long CFtpFile::Size()
{
    if (!m_file)
        return -1;
    const long long here = ftello(m_file);
    if (here < 0 || fseeko(m_file, 0, SEEK_END) != 0)
        return -1;
    const long long end = ftello(m_file);
    // Restores the position, so that asking for the size before an upload does not make the first
    // read start at the end.
    fseeko(m_file, here, SEEK_SET);
    return end;
}

bool CFtpFile::Seek(long long offset) { return m_file && fseeko(m_file, offset, SEEK_SET) == 0; }

bool CFtpFile::OnBytesReceived(const char* buffer, std::size_t count)
{
    if (!m_file)
        return true;
    return std::fwrite(buffer, 1, count, m_file) == count;
}

bool CFtpFile::OnPreBytesSend(char* buffer, std::size_t size, std::size_t& count)
{
    count = 0;
    if (!m_file)
        return true;
    count = std::fread(buffer, 1, size, m_file);
    // A short count is the end of the file unless the stream's error flag is set.
    return count == size || !std::ferror(m_file);
}

}  // namespace nsFTP
