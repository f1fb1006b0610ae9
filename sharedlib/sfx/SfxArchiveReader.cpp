/*
 * Finds an archive at the end of a file and unpacks its zlib streams below a target folder. Open
 * checks the trailer and hands the end of the file to ParseTable, which fills m_entries;
 * ExtractAll then checks all the target paths and, entry by entry, makes the folders and inflates
 * the data. Open has to succeed first, since extraction reads from the file it leaves open.
 * Failures pass through Fail, which keeps the text for Error and returns false.
 */
#include "sharedlib/sfx/SfxArchiveReader.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kTrailerSize = 18;
constexpr std::uint32_t kMaxFiles = 8192;
constexpr size_t kMaxName = 1023;
constexpr size_t kBlock = 4096;

// Little-endian whatever the host: 00 20 00 00 gives 8192. Each byte is widened before its shift,
// so the top one cannot run into the sign bit of an int.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Both separators are refused, since folders are split at either one. A zero byte would cut the
// path short when it is passed on as a C string.
bool SafeComponent(const std::string& c) {
    return !c.empty() && c.size() <= kMaxName && c != "." && c != ".." && c.find('\0') == std::string::npos &&
           c.find('/') == std::string::npos && c.find('\\') == std::string::npos;
}

// Splits a relative folder ("a\b\") into its components; false for one that leaves the target.
bool SplitFolder(const std::string& folder, std::vector<std::string>& out) {
    if (folder.empty()) return true;
    if (folder.size() > kMaxName || folder[0] == '\\' || folder[0] == '/') return false;
    std::string part;
    for (size_t i = 0; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '\\' || folder[i] == '/') {
            // "a\b\" gives a and b, and the empty part after the last separator is dropped. An
            // empty part in the middle, as in "a\\b" with two separators, is refused below.
            if (part.empty() && i == folder.size()) break;  // the trailing separator
            if (!SafeComponent(part)) return false;
            out.push_back(part);
            part.clear();
        } else {
            part += folder[i];
        }
    }
    return true;
}

}  // namespace

SfxArchiveReader::~SfxArchiveReader() {
    if (m_file) std::fclose(m_file);
}

bool SfxArchiveReader::Fail(std::string text) {
    m_error = std::move(text);
    return false;
}

bool SfxArchiveReader::Open(const std::string& path) {
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file) return Fail("cannot open " + path + ": " + std::strerror(errno));
    struct stat st;
    // Checked before the subtraction below, which would wrap around for a file shorter than the
    // trailer.
    if (::fstat(::fileno(m_file), &st) != 0 || std::uint64_t(st.st_size) < kTrailerSize)
        return Fail("no archive is attached");
    std::uint64_t size = std::uint64_t(st.st_size);
    unsigned char trailer[kTrailerSize];
    if (std::fseek(m_file, long(size - kTrailerSize), SEEK_SET) != 0 || std::fread(trailer, 1, kTrailerSize, m_file) != kTrailerSize)
        return Fail("cannot read the archive trailer");
    if (std::memcmp(trailer + 4, "1.20", 4) != 0 || std::memcmp(trailer + 8, "*DEVE_RID*", 10) != 0)
        return Fail("no archive is attached");
    std::uint32_t count = U32(trailer);
    if (count > kMaxFiles) return Fail("the archive table is damaged");
    // The table is read backwards from the trailer; it can be at most this long.
    std::uint64_t tableEnd = size - kTrailerSize;
    // Per entry 12 bytes of numbers, two lengths of 4 bytes, and two texts of at most kMaxName
    // bytes. With 8192 entries that is about 17 MB, which bounds the buffer.
    std::uint64_t maxTable = std::uint64_t(count) * (20 + 2 * kMaxName);
    std::uint64_t tableStart = tableEnd > maxTable ? tableEnd - maxTable : 0;
    std::string table(size_t(tableEnd - tableStart), '\0');
    if (std::fseek(m_file, long(tableStart), SEEK_SET) != 0 ||
        std::fread(table.data(), 1, table.size(), m_file) != table.size())
        return Fail("cannot read the archive table");
    return ParseTable(table, count, tableStart);
}

// Each record is the three numbers, then the name and the folder, each followed by its length.
// Only the end of the table is known, so the records are taken from the last to the first, and end
// is the number of bytes not yet taken.
bool SfxArchiveReader::ParseTable(const std::string& table, std::uint32_t count, std::uint64_t tableStart) {
    const unsigned char* base = reinterpret_cast<const unsigned char*>(table.data());
    size_t end = table.size();
    std::vector<Entry> entries(count);
    for (std::uint32_t i = count; i-- > 0;) {
        Entry& e = entries[i];
        std::string folder;
        for (std::string* text : {&folder, &e.name}) {
            if (end < 4) return Fail("the archive table is damaged");
            std::uint32_t n = U32(base + end - 4);
            end -= 4;
            // The length is compared with what is left before it is subtracted, so end cannot wrap
            // below zero.
            if (n > kMaxName || n > end) return Fail("the archive table is damaged");
            text->assign(table, end - n, n);
            end -= n;
        }
        if (end < 12) return Fail("the archive table is damaged");
        e.offset = U32(base + end - 12);
        e.size = U32(base + end - 8);
        e.compressedSize = U32(base + end - 4);
        end -= 12;
        if (!SafeComponent(e.name) || !SplitFolder(folder, e.folders))
            return Fail("refused: the name \"" + folder + e.name + "\" leaves the target folder");
    }
    // The buffer may begin with payload bytes, and end now counts them. For one entry "a.txt"
    // without a folder in a file of 5000 bytes, the buffer starts at 2916 and holds 2066 bytes;
    // the record takes 25, so the payload ends at 2916 + 2041 = 4957.
    std::uint64_t payloadEnd = tableStart + end;
    for (const Entry& e : entries) {
        // Added in 64 bits, since the sum of two 32-bit values could wrap and pass the test.
        if (std::uint64_t(e.offset) + e.compressedSize > payloadEnd) return Fail("the archive data is damaged");
    }
    m_entries = std::move(entries);
    return true;
}

bool SfxArchiveReader::MakeFolders(const std::string& target, const Entry& entry, std::string& folder) {
    folder = target;
    for (const std::string& part : entry.folders) {
        folder += "/" + part;
        struct stat st;
        // lstat looks at the link itself, so a link to a folder is refused too. This repeats the
        // test of CheckTargets because the disk may have changed since.
        if (::lstat(folder.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return Fail("refused: " + folder + " is a link or not a folder");
        } else if (::mkdir(folder.c_str(), 0755) != 0) {
            return Fail("cannot make " + folder + ": " + std::strerror(errno));
        }
    }
    return true;
}

bool SfxArchiveReader::Inflate(const Entry& entry, const std::string& path) {
    std::string temp = path + ".ktsfx-part";
    ::unlink(temp.c_str());  // the part an interrupted run left behind (a link goes, not its target)
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0) return Fail("cannot write " + path + ": " + std::strerror(errno));
    // The zeroed fields select zlib's default allocators and let inflateEnd return without harm
    // when inflateInit failed.
    z_stream z {};
    bool ok = inflateInit(&z) == Z_OK && std::fseek(m_file, long(entry.offset), SEEK_SET) == 0;
    unsigned char in[kBlock], out[kBlock];
    std::uint64_t left = entry.compressedSize, written = 0;
    int r = Z_OK;
    while (ok && r != Z_STREAM_END) {
        if (z.avail_in == 0) {
            size_t n = left < kBlock ? size_t(left) : kBlock;
            // No input left before the end of the stream means that the recorded compressed size
            // is too short.
            if (n == 0 || std::fread(in, 1, n, m_file) != n) { ok = false; break; }
            left -= n;
            z.next_in = in;
            z.avail_in = uInt(n);
        }
        z.next_out = out;
        z.avail_out = kBlock;
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END) { ok = false; break; }
        size_t produced = kBlock - z.avail_out;
        written += produced;
        // The size is tested before the write, so a block that would pass the recorded size is not
        // written.
        if (written > entry.size || ::write(fd, out, produced) != ssize_t(produced)) ok = false;
    }
    inflateEnd(&z);
    // Some write errors are reported only at closing, so this result counts as well.
    if (::close(fd) != 0) ok = false;
    ok = ok && written == entry.size;
    struct stat st;
    // rename would replace a link without a word, so the place is looked at once more. An existing
    // regular file is replaced.
    if (ok && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        ::unlink(temp.c_str());
        return Fail("refused: " + path + " is a link or not a file");
    }
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return Fail("the data of " + path + " is damaged");
    }
    return true;
}

// Every entry against the target and against each other before the first is written: a link or a
// file where a folder must go, or a folder or link where a file must go, refuses the whole archive.
bool SfxArchiveReader::CheckTargets(const std::string& targetFolder) {
    std::set<std::string> folders, files;
    for (const Entry& e : m_entries) {
        std::string folder = targetFolder;
        for (const std::string& part : e.folders) {
            folder += "/" + part;
            if (folders.count(folder)) continue;
            struct stat st;
            // The sets stand for what is not on the disk yet: a file "a" from one entry and a
            // folder "a" from another collide here, in whichever order they come.
            if ((::lstat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) || files.count(folder))
                return Fail("refused: " + folder + " is a link or not a folder");
            folders.insert(folder);
        }
        const std::string path = folder + "/" + e.name;
        struct stat st;
        if ((::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) || folders.count(path))
            return Fail("refused: " + path + " is a link or not a file");
        // Two entries with the same path both pass, and the later one replaces the file of the
        // earlier.
        files.insert(path);
    }
    return true;
}

bool SfxArchiveReader::ExtractAll(const std::string& targetFolder) {
    if (!CheckTargets(targetFolder)) return false;
    // Stops at the first failure; the files already renamed into place stay there.
    for (const Entry& e : m_entries) {
        std::string folder;
        if (!MakeFolders(targetFolder, e, folder) || !Inflate(e, folder + "/" + e.name)) return false;
    }
    return true;
}
