#pragma once
// The hand-in of an answered paper between the student program and the teacher's server. The
// student program uploads the paper into the hand-in folder and tells the server with message 132
// "<name>\t<size>\t<SHA-256, 64 lower-case hex digits>"; the server checks the file it has
// against that, takes the student from the sender's login, marks the paper and answers with
// message 154 "<name>\t<verdict>[\t<obtained>\t<full>]". While an exam runs the server tells
// its students the seconds left to the exam's end with message 153 (decimal).
#include <string>
#include <string_view>

constexpr int kHandInNoticeType = 132;
constexpr int kExamTimeLeftType = 153;
constexpr int kHandInReplyType = 154;

struct HandInNotice {
    std::string name;
    long long size = 0;
    std::string sha256;
};
std::string BuildHandInNotice(const HandInNotice& notice);
// False for any other text (a size that is no decimal, a digest that is no 64 hex digits).
bool ParseHandInNotice(std::string_view text, HandInNotice& notice);
// The notice of a file as it is now; false when it cannot be read.
bool NoticeOfFile(const std::string& path, const std::string& name, HandInNotice& notice);
// SHA-256 of the bytes, 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

enum class HandInVerdict {
    Taken,     // stored and marked: the score follows
    Late,      // after the exam's end and its grace: refused for good
    Missing,   // no such file in the hand-in folder: send it again
    Differs,   // the file there is not the one told (cut or someone else's): send it again
    NotYours,  // the paper names another student, or another login stored the file
    Damaged,   // not an answered paper
    Failed,    // the server could not store it
};
struct HandInReply {
    std::string name;
    HandInVerdict verdict = HandInVerdict::Failed;
    double obtained = 0.0, full = 0.0;
};
std::string BuildHandInReply(const HandInReply& reply);
bool ParseHandInReply(std::string_view text, HandInReply& reply);
// A score as the messages carry it: the shortest decimal that reads back the same, "C" locale.
std::string ScoreNumberText(double value);
