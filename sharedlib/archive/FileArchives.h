#pragma once
// File packing exports of the library.
//  - The plain archive: one record per file, back to back, no header:
//    name length (uint32 LE), bare name, data length (uint32 LE), data.
//  - The self-extracting program (see SelfExtractor.h).
// Unpacking never writes outside the destination folder: names with separators, "." or "..", or
// longer than 1023 bytes are refused, and a damaged archive is refused before anything is written.
#include "sharedlib/core/LumoExport.h"

#include <string>

// Packs every non-empty "*.<extension>" file of the folder (one level, extension without regard to
// case) into the archive, replacing it. 0 when folder or archive path is empty, nothing matches, a
// matching file cannot be read, or the archive cannot be written.
LUMO_EXPORT int ArchiveFilesInOnFile(std::string folder, std::string archivePath, std::string extension);
// Unpacks every record into the destination folder. 0 when the archive cannot be read or is
// damaged (then nothing is written) or a file cannot be written.
LUMO_EXPORT int UnArchiveFile(std::string archivePath, std::string destinationFolder);
// Deletes every "*.<extension>" file of the folder (one level); 0 when an argument is empty.
LUMO_EXPORT int RemoveFiles(std::string folder, std::string extension);
// Packs the folder tree behind a copy of the extractor program. A ".." component in the folder
// removes the component before it. 1 only when every file was packed and the program written;
// "You must add some files to the extractor" is shown for an empty folder.
LUMO_EXPORT int BuildSelfExtractorExe(std::string folder, std::string extractorPath, std::string outputPath);
