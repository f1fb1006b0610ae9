#pragma once
// Names and addresses built from texts of the server or of exercise and template titles. A name
// never leaves the folder it is meant for: separators, "..", absolute paths and control
// characters are refused.
#include <string>
#include <string_view>

// Names are CP936 bytes, walked by character: the second byte of a double-byte character may be
// 0x5C ("\") without being a separator.
// The byte length of the character at text[at]: 2 for a lead byte with its second byte, else 1.
std::size_t Cp936CharLength(std::string_view text, std::size_t at);
// The position of the last character c (a one-byte character); npos when there is none.
std::size_t FindLastCharacter(std::string_view text, char c);
// One file or folder name: not empty, not dots only ("." "..", "..."), no "/" or "\", no byte below
// 0x20 or 0x7F, at most 200 bytes.
bool IsSafeName(std::string_view name);
// A relative path of the server ("Exam\Paper\a.pap" or with "/"): each part a safe name. Gives
// the URL path: the parts percent-encoded and joined by "/". False for an unsafe path.
bool MakeUrlPath(std::string_view path, std::string& urlPath);
// The same check, the parts joined by "/" as they stand (a path on the FTP server).
bool MakeServerPath(std::string_view path, std::string& joined);
// Every byte but the unreserved ones of an address as %XX.
std::string PercentEncode(std::string_view text);
// "scheme://host:port/path"; an IPv6 address goes in brackets.
std::string MakeServerUrl(const std::string& scheme, const std::string& host, int port, const std::string& urlPath);
std::string MakeHttpUrl(const std::string& host, int port, const std::string& urlPath);
