/*
 * Reads a whole picture file into memory in 64 KB chunks and hands it over only once it is
 * complete. Each failure goes through Refuse, which shows the reason and returns false for the
 * caller to pass on.
 */
#include "state/PictureFile.h"

#include "platform/MessageBox.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool Refuse(const std::string& reason) {
    kt::MessageBox(reason, "KTCNC Picture Error", kt::MB_OK | kt::MB_ICONERROR);
    return false;
}

}  // namespace

bool LoadPictureFile(const std::string& path, std::vector<unsigned char>& picture) {
    picture.clear();
    if (path.empty()) return true;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Refuse("Cannot open the picture file " + path + ": " + std::strerror(errno) + ".");
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    bool failed = false;
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, file);
        // Checked before the chunk is stored, so bytes never grows past the limit; a file of
        // exactly 32 MB is still accepted.
        if (bytes.size() + n > size_t(kMaxPictureFileBytes)) {
            std::fclose(file);
            return Refuse("The picture file " + path + " is larger than 32 MB.");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
        // A short read means end of file or an error, and only ferror tells which.
        if (n < sizeof chunk) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    // Saved first because fclose may overwrite errno.
    const int error = errno;
    std::fclose(file);
    if (failed) return Refuse("Cannot read the picture file " + path + ": " + std::strerror(error) + ".");
    picture = std::move(bytes);
    return true;
}
