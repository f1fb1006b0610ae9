#pragma once
// Files the students upload through the classroom connection, stored in the exam tree.
#include <cstdint>
#include <string>
#include <string_view>

// Stores the bytes of an uploaded workpiece as "Exam/Workpiece/<14 digits of the local time>.wpi"
// under a name no other upload has. False, and nothing stored, for an empty upload or when the
// file cannot be written.
bool SaveReceivedWorkpiece(std::string_view bytes, std::string* path = nullptr);
// Makes the folder a student's fault results go to (message 131): the text is "Exam\FaultFile\"
// (either separator, any case) and one safe name. False for any other text (nothing is made).
bool MakeFaultFileFolder(std::string_view text);

// The texts that open a fault template or a student's fault file: template text, template
// title, name, class, number, gender and unit; a fault file then gives its full mark and score.
struct FaultFileHeader {
    std::string templateText, templateTitle, name, classNo, number, gender, unit;
    int32_t fullMark = 0, score = 0;
};
// Reads the seven texts (and with marks the two integers); each text at most 1 MiB and within the
// bytes. False when the header breaks off or a count runs past the end.
bool ReadFaultFileHeader(std::string_view bytes, FaultFileHeader& header, bool withMarks);
// A fault template sent by the teacher's KTMAC (message 128), stored byte for byte as
// "Exam/FaultTemp/<14 digits of the local time>.ftlz"; a taken name gets "_1", "_2" ... The stamp
// is the local time's unless given. False when it cannot be written.
bool SaveReceivedTemplate(std::string_view bytes, std::string* path = nullptr, std::string stamp = {});
// A student's fault file (message 129), stored byte for byte as
// "Exam/FaultFile/<title>[<text>]/<number>[<name>][<unit>].fclz", replacing the file the same
// student returned before; the template folder is made when missing. The sender's login is kept
// as the file's owner: a file of these particulars that another login stored stays, and notYours
// tells so. False, and nothing stored, when the header does not read, a name made of its texts is
// not one safe name, the file is another's, or a write fails.
bool SaveReceivedFaultFile(std::string_view bytes, std::string* path = nullptr, const std::string& sender = {},
                           bool* notYours = nullptr);
