#include "sharedlib/core/DeleteDirectory.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A read-only entry here is one without the owner's write permission; a folder needs it before
// its entries can go.
void MakeWritable(const std::string& path, const struct stat& info) {
    if (!(info.st_mode & S_IWUSR)) ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

bool DeleteContents(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    bool ok = true;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        const std::string path = prefix + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            ok = false;
            break;
        }
        if (S_ISDIR(info.st_mode)) {
            MakeWritable(path, info);
            if (!DeleteContents(path)) {
                ok = false;
                break;
            }
            ::rmdir(path.c_str());  // a failure shows when the parent is removed
        } else if (::unlink(path.c_str()) != 0) {
            ok = false;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

}  // namespace

int DeleteDirectoryWithR(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat info {};
    if (folder.empty() || ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 0;
    MakeWritable(folder, info);
    if (!DeleteContents(folder)) return 0;
    return ::rmdir(folder.c_str()) == 0 ? 1 : 0;
}
