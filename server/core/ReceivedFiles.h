#pragma once
// Files the students upload through the classroom connection, stored in the exam tree.
#include <string>
#include <string_view>

// Stores the bytes of an uploaded workpiece as "Exam/Workpiece/<14 digits of the local time>.wpi"
// under a name no other upload has. False when the file cannot be written.
bool SaveReceivedWorkpiece(std::string_view bytes, std::string* path = nullptr);
// Makes the folder a student's fault results go to: one safe name below "Exam/FaultFile". False
// for an unsafe name (nothing is made).
bool MakeFaultFileFolder(std::string_view name);
