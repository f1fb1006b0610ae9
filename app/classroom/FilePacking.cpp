#include "app/classroom/FilePacking.h"

#include "app/startup/AppFolders.h"

#include <zlib.h>

#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kBlock = 16384;
// Header texts longer than this are not a lab file's.
constexpr int32_t kMaxHeaderText = 64 * 1024;
constexpr int32_t kMaxFaults = 100000;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool ReadInt32(std::FILE* file, int32_t& value) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, file) != 4) return false;
    value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool ReadString(std::FILE* file, std::string& text) {
    int32_t n = 0;
    if (!ReadInt32(file, n) || n < 0 || n > kMaxHeaderText) return false;
    text.assign(std::size_t(n), '\0');
    return n == 0 || std::fread(text.data(), 1, std::size_t(n), file) == std::size_t(n);
}

bool ReadHeader(std::FILE* file, int isTemplate, FaultFileHeader& header) {
    if (isTemplate) return ReadString(file, header.title);
    for (std::string* s : {&header.title, &header.exerciseName, &header.candidateName, &header.candidateNumber,
                           &header.testNumber, &header.gender, &header.candidateUnit})
        if (!ReadString(file, *s)) return false;
    int32_t count = 0;
    if (!ReadInt32(file, header.value1) || !ReadInt32(file, header.value2) || !ReadInt32(file, count) || count < 0 ||
        count > kMaxFaults)
        return false;
    header.faults.clear();
    for (int32_t i = 0; i < count; ++i) {
        FaultFileHeader::Fault f;
        if (!ReadInt32(file, f.a) || !ReadInt32(file, f.b) || !ReadInt32(file, f.c) || !ReadString(file, f.text))
            return false;
        header.faults.push_back(std::move(f));
    }
    return true;
}

}  // namespace

bool WriteInt32(std::FILE* file, int32_t value) {
    const uint32_t v = uint32_t(value);
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return std::fwrite(b, 1, 4, file) == 4;
}

bool WriteString(std::FILE* file, const std::string& text) {
    return WriteInt32(file, int32_t(text.size())) &&
           (text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size());
}

std::string TimeStampName() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char name[32];
    std::snprintf(name, sizeof name, "%02d%02d%02d%02d%02d%04d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, int(now.tv_usec / 1000));
    return name;
}

std::FILE* CreateStampedTmpFileExt(std::string& path, std::string& name, const std::string& ext) {
    name = TimeStampName() + ext;
    path = GetTmpDirectory() + "/" + name;
    return std::fopen(path.c_str(), "w+b");
}

int PackFileZ(const std::string& path) {
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) return 0;
    const std::string outPath = path + "z";
    File in(std::fopen(path.c_str(), "rb"));
    std::remove(outPath.c_str());
    File out(in ? std::fopen(outPath.c_str(), "wb") : nullptr);
    auto fail = [&] {
        deflateEnd(&zs);
        in.reset();
        out.reset();
        std::remove(outPath.c_str());
        return 0;
    };
    if (!in || !out) return fail();
    std::vector<unsigned char> inBuf(kBlock), outBuf(kBlock);
    int flush = Z_NO_FLUSH;
    do {
        zs.avail_in = uInt(std::fread(inBuf.data(), 1, kBlock, in.get()));
        if (std::ferror(in.get())) return fail();
        flush = std::feof(in.get()) ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = inBuf.data();
        do {
            zs.avail_out = uInt(kBlock);
            zs.next_out = outBuf.data();
            if (deflate(&zs, flush) == Z_STREAM_ERROR) return fail();
            const std::size_t have = kBlock - zs.avail_out;
            if (std::fwrite(outBuf.data(), 1, have, out.get()) != have) return fail();
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    in.reset();
    if (std::fclose(out.release()) != 0) {
        std::remove(outPath.c_str());
        return 0;
    }
    return 1;
}

int ExpandPackedLabFile(const std::string& path, int isTemplate, const std::string& outPath, FaultFileHeader& header,
                        std::size_t maxBytes) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return 0;
    File in(std::fopen(path.c_str(), "rb"));
    FaultFileHeader read;
    if (!in || !ReadHeader(in.get(), isTemplate, read)) {
        inflateEnd(&zs);
        return 0;
    }
    // Written beside the target and moved over it only when the stream ended well.
    const std::string partPath = outPath + ".part";
    std::remove(partPath.c_str());
    File out(std::fopen(partPath.c_str(), "wb"));
    auto fail = [&] {
        inflateEnd(&zs);
        out.reset();
        std::remove(partPath.c_str());
        return 0;
    };
    if (!out) return fail();
    std::vector<unsigned char> inBuf(kBlock), outBuf(kBlock);
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        zs.avail_in = uInt(std::fread(inBuf.data(), 1, kBlock, in.get()));
        if (std::ferror(in.get())) return fail();
        if (zs.avail_in == 0) return fail();  // the input ended before the stream did
        zs.next_in = inBuf.data();
        do {
            zs.avail_out = uInt(kBlock);
            zs.next_out = outBuf.data();
            ret = inflate(&zs, Z_NO_FLUSH);
            if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR) return fail();
            const std::size_t have = kBlock - zs.avail_out;
            if (zs.total_out > maxBytes) return fail();
            if (std::fwrite(outBuf.data(), 1, have, out.get()) != have) return fail();
        } while (zs.avail_out == 0 && ret != Z_STREAM_END);
        if (ret == Z_BUF_ERROR && zs.avail_in == 0) ret = Z_OK;
    }
    inflateEnd(&zs);
    if (std::fclose(out.release()) != 0 || std::rename(partPath.c_str(), outPath.c_str()) != 0) {
        std::remove(partPath.c_str());
        return 0;
    }
    header = std::move(read);
    return 1;
}

std::string ExpandedLabPath(const std::string& path, int intoLabModel) {
    if (intoLabModel == 1) return GetTmpDirectory() + "/~downFaultFile.fcl";
    return path.empty() ? path : path.substr(0, path.size() - 1);
}

int ExpandFileZ(const std::string& path, int isTemplate, int intoLabModel, IClassroomShell* shell) {
    const std::string outPath = ExpandedLabPath(path, intoLabModel);
    if (outPath.empty()) return 0;
    FaultFileHeader header;
    if (!ExpandPackedLabFile(path, isTemplate, outPath, header)) return 0;
    OpenExpandedLabFile(outPath, isTemplate, intoLabModel, header, shell);
    return 1;
}

void OpenExpandedLabFile(const std::string& outPath, int isTemplate, int intoLabModel, const FaultFileHeader& header,
                         IClassroomShell* shell) {
    if (shell) {
        if (isTemplate) {
            if (!header.title.empty()) shell->SetLabTemplateTitle(header.title);
        } else {
            shell->SetLabFaultFileHeader(header);
        }
        if (intoLabModel == 1)
            shell->LoadLabModelFile(outPath);
        else
            shell->OpenLabFile(outPath);
    }
}
