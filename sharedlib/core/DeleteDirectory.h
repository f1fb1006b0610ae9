#pragma once
// Removing a folder with everything in it.
#include "sharedlib/core/LumoExport.h"

#include <string>

// Deletes the folder, its files (read-only ones too) and its sub-folders; non-zero on success,
// 0 at the first entry that cannot be removed (what could not be deleted stays). A symbolic link
// inside is removed as a link: what it points to is never touched.
LUMO_EXPORT int DeleteDirectoryWithR(std::string folder);
