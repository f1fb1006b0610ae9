#pragma once
// Owner lists: which login stored a file. ktFtp keeps one for the uploads ("ktFtp.owners" beside
// its configuration) and the server one for the files students send over the classroom
// connection; both are "<login>\t<file path>" lines (ktFtp's with "\t<time>" after them) with
// "\\", "\t" and "\n" escaped by a backslash, the last line of a file counting.
#include <string>

// The owner of the file; empty when the list names none.
std::string OwnerOf(const std::string& list, const std::string& path);
// Appends the file's owner; false when the list cannot be written.
bool AddOwner(const std::string& list, const std::string& path, const std::string& login);
// ktFtp's list and the server's own, in the server's writable folder.
std::string FtpOwnerListPath();
std::string ServerOwnerListPath();
// The owner by either list, the server's first.
std::string StoredBy(const std::string& path);
