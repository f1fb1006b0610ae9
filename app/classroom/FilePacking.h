#pragma once
// The files of the classroom transfers: time-stamp names, and the zlib packing of lab files.
//   fault template (".ftlz"): [string title][zlib stream]
//   fault file (".fclz"):     [string title][string exercise][5 strings candidate][int32][int32]
//                             [int32 count][count x {int32, int32, int32, string}][zlib stream]
// Integers are int32 little-endian; a string is an int32 length and that many bytes.
#include "app/classroom/ClassroomShell.h"

#include <cstddef>
#include <cstdio>
#include <string>

// Month, day, hour, minute, second and millisecond of the local time: "%02d%02d%02d%02d%02d%04d".
std::string TimeStampName();

// Creates "<time stamp><ext>" in the temporary folder, empty, open for reading and writing; null
// when it cannot be created. path and name are set in any case.
std::FILE* CreateStampedTmpFileExt(std::string& path, std::string& name, const std::string& ext);

// Packs the file into the same path with "z" appended. 1 on success; 0 with no packed file left.
int PackFileZ(const std::string& path);

// The most a lab file may unpack to: a stream that would give more is no lab file's.
constexpr std::size_t kMaxUnpackedBytes = 64u << 20;

// Unpacks a packed lab file into outPath, filling the header (for a template only the title).
// 1 only when the whole stream was read to its end; on a truncated or damaged stream, or one that
// unpacks to more than maxBytes, 0 and no output file is left.
int ExpandPackedLabFile(const std::string& path, int isTemplate, const std::string& outPath, FaultFileHeader& header,
                        std::size_t maxBytes = kMaxUnpackedBytes);
// Hands an unpacked lab file to the lab: the header into the lab model, then the model loads the
// file (intoLabModel 1) or the lab view opens it. GUI thread.
void OpenExpandedLabFile(const std::string& outPath, int isTemplate, int intoLabModel, const FaultFileHeader& header,
                         IClassroomShell* shell);

// The output path of ExpandFileZ: "~downFaultFile.fcl" in the temporary folder into the lab model,
// else the packed path without its last character.
std::string ExpandedLabPath(const std::string& path, int intoLabModel);

// Unpacks and hands the result to the lab (on the calling thread, which must be the GUI thread):
// the header into the lab model, then the model loads the file (intoLabModel 1) or the lab view
// opens it. 1 on success; 0, with nothing opened, on any failure.
int ExpandFileZ(const std::string& path, int isTemplate, int intoLabModel, IClassroomShell* shell);

// The string and integer fields of these files.
bool WriteInt32(std::FILE* file, int32_t value);
bool WriteString(std::FILE* file, const std::string& text);
