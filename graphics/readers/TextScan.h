#pragma once
// Line reading and scanf-like scanning of fields for the model, drawing and picture text files.
// Numbers are read as in the "C" locale, whatever the process locale is.
#include <cstddef>
#include <fstream>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

// Results of the model and drawing readers.
enum : int {
    kReadDone = 0,     // read (possibly without any record)
    kReadNoFile = 1,   // the file cannot be opened
    kReadDamaged = 2,  // a line breaks a limit of the format or holds a number that is not finite
};

// Reads one line without its line end (a CR before the LF goes too). Returns -1 at the end of the
// stream when nothing was read, else 0; 1 when the line is longer than `limit` characters: `line`
// then holds its first limit + 1 or more characters and the rest of the stream is left unread.
int ReadLine(std::istream& in, std::string& line, size_t limit);

// Opens a text file for reading: false with error kReadNoFile (and `why`) when it cannot be opened.
bool OpenTextFile(std::ifstream& in, const std::string& path, int& error, std::string* why);

// What a line handler of ForEachDataLine returns to end the read at that line.
extern const char* const kEndOfData;

// Reads the data lines of a model or drawing text: comment lines (";" first) and empty lines are
// skipped, every other line goes to `onLine`, which returns nullptr to go on, kEndOfData to end
// the read, or a text of what is wrong with the line. False, with `why` (when given) "line N: ...",
// for a line over `limit` characters or one that onLine refuses; the read stops there.
bool ForEachDataLine(std::istream& in, size_t limit, const std::function<const char*(const std::string&)>& onLine,
                     std::string* why);

// The first blank-separated word of a line ("" for an empty line or one of blanks only).
std::string_view FirstWord(std::string_view line);

// Scans a text field by field as sscanf does: each step reads one field of the format, and a chain
// of steps joined with && stops at the first one that fails, so that the fields after it keep the
// values they had. A number that is not finite, or a word longer than its limit, fails the step and
// marks the text damaged.
class CScanText {
public:
    explicit CScanText(std::string_view text) : m_text(text) {}

    bool Double(double& value);  // %lf
    bool Float(float& value);    // %f
    bool Int(int& value);        // %d (saturates at the ends of int)
    // %s: a word of at most `limit` characters.
    bool Word(std::string& word, size_t limit);
    // A character of the format other than a blank: the next character must be it.
    bool Literal(char c);
    // A blank of the format: skips white space, if any.
    bool Blank();

    bool Damaged() const { return m_damaged; }

private:
    void SkipSpace();
    template <typename Number, typename Parse>
    bool Floating(Number& value, Parse parse);

    std::string_view m_text;
    size_t m_pos = 0;
    bool m_damaged = false;
};

// "%lf,%lf"
inline bool ScanCommaPair(CScanText& scan, double& x, double& y) {
    return scan.Double(x) && scan.Literal(',') && scan.Double(y);
}
