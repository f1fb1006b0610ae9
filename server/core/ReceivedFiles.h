#pragma once
// Files the students upload through the classroom connection, stored in the exam tree.
#include <string>
#include <string_view>

// Stores the bytes of an uploaded workpiece as "Exam/Workpiece/<14 digits of the local time>.wpi"
// under a name no other upload has. False when the file cannot be written.
bool SaveReceivedWorkpiece(std::string_view bytes, std::string* path = nullptr);
// Stores an answered paper sent as message 123 as "Exam/Answer/<14 digits of the local time>.ans";
// a name taken already gets "_1", "_2" ... so two answers of one millisecond are both kept. The
// stamp is the local time's unless given. False, and nothing stored, when the bytes do not start
// with the header of an answered paper or the file cannot be written (the folder is not made).
bool SaveReceivedAnswer(std::string_view bytes, std::string* path = nullptr, std::string stamp = {});
// Makes the folder a student's fault results go to: one safe name below "Exam/FaultFile". False
// for an unsafe name (nothing is made).
bool MakeFaultFileFolder(std::string_view name);
