#pragma once
// The machining view's snapshot file: the picture of the view as a JPEG (quality 100) or a 24-bit
// BMP, chosen by the file name's extension in any case.
#include <string>

// Kind of file a snapshot name asks for: 1 JPEG (".jpg", ".jpeg"), 2 BMP (".bmp"), 0 neither.
int SnapshotKind(const std::string& fileName);

// Writes rgb (width x height x 3 bytes, top row first) to the file: 1 when written, 0 when the
// name is of neither kind, the picture is empty or the file cannot be written (an older file of
// that name is then kept).
int SaveViewSnapshot(const std::string& fileName, const unsigned char* rgb, int width, int height);
