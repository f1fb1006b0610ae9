#include "sharedlib/archive/SelfExtractor.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

struct CSelfExtractor::Stream {
    z_stream z {};
};

namespace {

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// The entries of a folder in name order, without "." and "..".
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::string LastComponent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    size_t cut = p.find_last_of("/\\");
    return cut == std::string::npos ? p : p.substr(cut + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder + name;
    return folder + "/" + name;
}

bool IsRealFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

CSelfExtractor::CSelfExtractor()
    : m_stream(std::make_unique<Stream>()), m_input(kBlockSize), m_output(kBlockSize) {
    m_table.reserve(64);
}

CSelfExtractor::~CSelfExtractor() = default;

int CSelfExtractor::AddToTable(const std::string& fullPath) {
    if (m_table.size() >= size_t(kMaxFiles)) return 0;
    SfxTableEntry entry;
    if (!entry.Fill(fullPath, m_baseFolder)) return 0;
    m_table.push_back(std::move(entry));
    return 1;
}

int CSelfExtractor::AddFolderTree(const std::string& folder) {
    std::string last = LastComponent(folder);
    if (last == "." || last == "..") return 0;
    for (const std::string& name : ListFolder(folder)) {
        std::string path = Join(folder, name);
        if (AddToTable(path)) continue;
        if (IsRealFolder(path)) AddFolderTree(path);
        else ++m_dropped;
    }
    return 1;
}

void CSelfExtractor::ClearTable() {
    m_table.clear();
    m_dropped = 0;
}

int CSelfExtractor::CurrentFilePercent() const {
    std::uint64_t total = m_stream->z.total_in;
    std::uint64_t length = m_currentFileLength;
    if (length == 0) return 100;
    if (length > 10000000) return int(total / (length / 100));
    return int(total * 100 / length);
}

size_t CSelfExtractor::FillInput(std::FILE* input) {
    z_stream& z = m_stream->z;
    if (z.avail_in == 0) {
        size_t n = std::fread(m_input.data(), 1, m_input.size(), input);
        if (n < m_input.size() && std::ferror(input)) m_readError = true;
        z.next_in = m_input.data();
        z.avail_in = uInt(n);
    }
    return z.avail_in;
}

size_t CSelfExtractor::FlushOutput(std::FILE* output) {
    z_stream& z = m_stream->z;
    size_t n = m_output.size() - z.avail_out;
    if (n > 0 && std::fwrite(m_output.data(), 1, n, output) != n) m_readError = true;
    z.next_out = m_output.data();
    z.avail_out = uInt(m_output.size());
    return n;
}

int CSelfExtractor::CompressFile(std::FILE* input, std::FILE* output, SfxTableEntry& entry, SfxCallback callback,
    std::uint32_t user) {
    z_stream& z = m_stream->z;
    z = z_stream {};
    z.next_out = m_output.data();
    z.avail_out = uInt(m_output.size());
    struct stat st;
    m_currentFileLength = ::fstat(::fileno(input), &st) == 0 ? std::uint32_t(st.st_size) : 0;
    if (deflateInit(&z, 6) != Z_OK) return kWriteFailed;
    m_readError = false;
    while (FillInput(input) != 0) {
        int r = deflate(&z, Z_NO_FLUSH);
        FlushOutput(output);
        if (r != Z_OK) break;
        if (callback) {
            int percent = CurrentFilePercent();
            callback(1002, &percent, user);
        }
    }
    int r;
    size_t written;
    do {
        r = deflate(&z, Z_FINISH);
        written = FlushOutput(output);
    } while (written != 0 && r == Z_OK);
    entry.m_compressedSize = std::uint32_t(z.total_out);
    entry.m_uncompressedSize = std::uint32_t(z.total_in);  // what the stream holds, should the file have changed
    deflateEnd(&z);
    // The whole file must have gone into a complete stream.
    if (m_readError || r != Z_STREAM_END || std::uint64_t(z.total_in) != std::uint64_t(m_currentFileLength))
        return kWriteFailed;
    if (callback) callback(1001, &entry, user);
    return 0;
}

int CSelfExtractor::WriteArchiveBody(std::FILE* output, SfxCallback callback, std::uint32_t user) {
    for (SfxTableEntry& entry : m_table) {
        std::FILE* input = std::fopen(entry.GetFullPath().c_str(), "rb");
        if (!input) return kOpenFailed;
        if (callback) callback(1000, &entry, user);
        long offset = std::ftell(output);
        if (offset < 0 || offset > 0xFFFFFFFFL) {
            std::fclose(input);
            return kWriteFailed;
        }
        entry.m_dataOffset = std::uint32_t(offset);
        int result = CompressFile(input, output, entry, callback, user);
        std::fclose(input);
        if (result != 0) return result;
    }
    std::string table;
    for (const SfxTableEntry& entry : m_table) {
        std::string name = entry.GetFileName(), folder = entry.GetRelativeFolder();
        PutU32(table, entry.m_dataOffset);
        PutU32(table, entry.m_uncompressedSize);
        PutU32(table, entry.m_compressedSize);
        table += name;
        PutU32(table, std::uint32_t(name.size()));
        table += folder;
        PutU32(table, std::uint32_t(folder.size()));
    }
    PutU32(table, std::uint32_t(m_table.size()));
    table += "1.20";
    table += "*DEVE_RID*";
    if (std::fwrite(table.data(), 1, table.size(), output) != table.size() || std::fflush(output) != 0)
        return kWriteFailed;
    return kBodyWritten;
}

int CSelfExtractor::MakeArchive(const std::string& extractorPath, const std::string& outputPath, SfxCallback callback,
    std::uint32_t user) {
    if (m_table.empty()) return kNoFiles;
    // Built beside the target and moved over it when complete: a failed build keeps an earlier program.
    const std::string temp = outputPath + ".part";
    std::error_code ec;
    std::filesystem::copy_file(extractorPath, temp, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return kCopyFailed;
    }
    std::FILE* output = std::fopen(temp.c_str(), "r+b");
    int result = kWriteFailed;
    if (output && std::fseek(output, 0, SEEK_END) == 0) result = WriteArchiveBody(output, callback, user);
    if (output && std::fclose(output) != 0) result = kWriteFailed;
    if (result == kBodyWritten) {
        std::filesystem::rename(temp, outputPath, ec);
        if (!ec) return kCreated;
        result = kWriteFailed;
    }
    std::filesystem::remove(temp, ec);
    return result;
}
