#pragma once
// One output message: running number, kind, text (at most 255 bytes, no line feeds) and the
// creation time to the minute ("YYYY-MM-DD hh:mm", local time).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Message kinds. 13..19 draw like warnings and 23..29 like errors, without deduction.
enum EkcncKind : int {
    KIND_MESSAGE = 0,
    KIND_WARNING_COMM = 10,  // warning, level 0
    KIND_WARNING_PRGM = 11,  // warning, level 1
    KIND_WARNING_OPER = 12,  // warning, level 2
    KIND_WARNING_UNSCORED = 13,  // drawn as a warning, no deduction
    KIND_ERROR_COMM = 20,
    KIND_ERROR_PRGM = 21,
    KIND_ERROR_OPER = 22,
    KIND_NOTICE = 30,  // relayed from the teacher's monitor
};

class CEkcncError {
public:
    static constexpr size_t kMaxText = 255;
    // Size of one record of the message log.
    static constexpr size_t kRecordSize = 288;

    // Number 0, kind 0, empty text, stamped with the current local time.
    CEkcncError();
    virtual ~CEkcncError() = default;
    CEkcncError(const CEkcncError&) = default;
    CEkcncError& operator=(const CEkcncError&) = default;

    // Stores the number and the text as it stands (never a format), cut to 255 bytes, each line
    // feed replaced by a blank.
    void SetNumberAndText(int number, std::string_view text);
    void SetKind(int kind) { m_kind = kind; }
    void SetTime(std::string_view time);

    int GetNumber() const { return m_number; }
    int GetKind() const { return m_kind; }
    const std::string& GetText() const { return m_text; }
    const std::string& GetTime() const { return m_time; }

    // The 288-byte log record (reserved word and padding written as 0).
    std::array<char, kRecordSize> ToRecord() const;
    // Reads a record; texts end at their first NUL or at their field's end.
    static CEkcncError FromRecord(const char* record);

    // The local time now, "%04d-%02d-%02d %02d:%02d".
    static std::string CurrentTimeText();

private:
    int m_number = 0;
    int m_kind = KIND_MESSAGE;
    std::string m_text;
    std::string m_time;
};

// The kind of a warning or error of deduction level 0, 1 or 2 (other levels count as 0).
int WarningKind(int level);
int ErrorKind(int level);
