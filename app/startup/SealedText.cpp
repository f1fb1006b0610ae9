/*
 * Places the sealing key in the user's configuration folder; an empty folder gives an empty path.
 */
#include "app/startup/SealedText.h"

#include "app/startup/AppFolders.h"
#include "platform/Paths.h"

std::string SealKeyPath() {
    std::string folder = GetUserConfigDirectory();
    return folder.empty() ? folder : kt::JoinPath(folder, "secret.key");
}
