/*
 * Reads and writes Excel workbooks as BIFF records inside an OLE compound file, which libgsf packs
 * and unpacks. Loading takes the workbook stream out, cuts it into records, reads the globals
 * (code page, shared strings, list of sheets) and then fills each sheet from the records at its
 * offset, passing over types it has no case for. Saving builds a whole BIFF8 stream in memory and
 * writes it to a compound file beside the target, which is renamed into place last. In memory a
 * text is CP936 bytes where that code page can hold it and UTF-16 otherwise.
 */
#include "server/workbook/Workbook.h"

#include "platform/Codepage.h"

#include <QString>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Row 2, column 3 gives 2 * 256 + 3 = 515. The column must fit eight bits or it would run into the
// row; ClearColumns and WorkbookStream take the key apart again the same way.
uint32_t Key(int row, int col) { return uint32_t(row) << 8 | uint32_t(col); }

// The length is passed along, so a zero unit inside the text does not end it.
std::u16string Wide(const std::string& cp936) {
    const QString text = kt::FromCp936(cp936);
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

// A text read as UTF-8 keeps its kind as 8-bit when CP936 holds it, else it stays wide.
void SetText(CWorkbookCell& cell, const char* utf8) {
    // The round trip is the test: a character that CP936 lacks does not come back the same, and
    // the text is then stored wide so that nothing is lost.
    const std::string cp936 = kt::Utf8ToCp936(utf8);
    if (kt::Cp936ToUtf8(cp936) == utf8) {
        cell.SetString(cp936);
    } else {
        const QString text = QString::fromUtf8(utf8);
        cell.SetWString(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
    }
}

// BIFF8 records, little-endian.
class Records {
public:
    void U8(unsigned v) { m_out.push_back(char(v & 0xFF)); }
    void U16(unsigned v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // The double's bits are copied into an integer and written low half first, so the byte order
    // does not depend on the machine.
    void F64(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(uint32_t(bits));
        U32(uint32_t(bits >> 32));
    }
    void Bytes(const std::string& bytes) { m_out += bytes; }
    // A record: its type, then its length once its body is written.
    size_t Begin(unsigned type) {
        // The length is written as 0 for now. The offset returned is that of the first body byte,
        // and End needs exactly this value to find the length field in the two bytes before it.
        U16(type);
        U16(0);
        return m_out.size();
    }
    void End(size_t start) {
        const size_t length = m_out.size() - start;
        m_out[start - 2] = char(length & 0xFF);
        m_out[start - 1] = char(length >> 8);
    }
    // Unicode text: 8-bit when every code unit fits a byte, else UTF-16; the count takes
    // lengthBytes bytes.
    void Text(const std::u16string& text, int lengthBytes) {
        // Sheet and font names use a one-byte count, cell texts a two-byte one. "AB" with a
        // one-byte count becomes 02 00 41 42: count, flags, characters.
        if (lengthBytes == 1) U8(unsigned(text.size()));
        else U16(unsigned(text.size()));
        // A single character above 0xFF makes the whole text two bytes per character, as the flags
        // byte holds for all of it.
        const bool wide = std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; });
        U8(wide ? 1 : 0);
        for (char16_t c : text) wide ? U16(c) : U8(c);
    }
    size_t Size() const { return m_out.size(); }
    // Overwrites four bytes that were written earlier; it does not lengthen the output, so they
    // must exist already.
    void Patch32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) m_out[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    }
    const std::string& Data() const { return m_out; }

private:
    std::string m_out;
};

// The kind is 0x0005 for the workbook globals and 0x0010 for a sheet. Load checks the version
// 0x0600 and the kind in these same two fields.
void Bof(Records& r, unsigned kind) {
    const size_t at = r.Begin(0x0809);
    r.U16(0x0600);
    r.U16(kind);
    r.U16(0x0DBB);
    r.U16(0x07CC);
    r.U32(0);
    r.U32(0x00000006);
    r.End(at);
}

void Eof(Records& r) { r.End(r.Begin(0x000A)); }

// Meant for the two text types: a number cell would give the empty wide text.
std::u16string CellText(const CWorkbookCell& cell) {
    return cell.GetType() == CWorkbookCell::STRING ? Wide(cell.GetString()) : cell.GetWString();
}

}  // namespace

void CWorkbookCell::SetInteger(int value) {
    // Erasing first means a cell holds a value of one type at a time, with the other fields back
    // at zero or empty.
    EraseContents();
    m_type = INT;
    m_int = value;
}

void CWorkbookCell::SetDouble(double value) {
    EraseContents();
    m_type = DOUBLE;
    m_double = value;
}

void CWorkbookCell::SetString(const std::string& cp936) {
    EraseContents();
    m_type = STRING;
    m_string = kt::Cp936Cut(cp936, kMaxText);
}

void CWorkbookCell::SetWString(const std::u16string& text) {
    EraseContents();
    m_type = WSTRING;
    // The limit counts UTF-16 units and can fall between the halves of a surrogate pair; the
    // leading half is then dropped as well, leaving the text one unit short of kMaxText.
    size_t size = std::min(text.size(), kMaxText);
    if (size < text.size() && size > 0 && text[size - 1] >= 0xD800 && text[size - 1] <= 0xDBFF) --size;  // half a pair
    m_wide = text.substr(0, size);
}

void CWorkbookCell::EraseContents() {
    m_type = UNDEFINED;
    m_int = 0;
    m_double = 0;
    m_string.clear();
    m_wide.clear();
}

// Creates the cell when it is missing and grows the sheet's totals, so even looking at a cell
// through this overload changes the sheet. Null means the position is outside the limits.
CWorkbookCell* CWorksheet::Cell(int row, int col) {
    if (row < 0 || col < 0 || row >= kMaxRows || col >= kMaxCols) return nullptr;
    Extend(row + 1, col + 1);
    return &m_cells[Key(row, col)];
}

// Looks up without creating anything. Null stands for a position outside the limits as well as for
// a cell that was not set up.
const CWorkbookCell* CWorksheet::Cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= kMaxRows || col >= kMaxCols) return nullptr;
    const auto it = m_cells.find(Key(row, col));
    return it == m_cells.end() ? nullptr : &it->second;
}

void CWorksheet::Clear() {
    m_cells.clear();
    m_rows = m_cols = 0;
}

void CWorksheet::ClearColumns(int count) {
    // Extend can only grow the totals, so they restart at zero and are rebuilt from the cells that
    // stay. With cells at (0, 0) and (2, 3), clearing one column leaves 3 rows and 4 columns; the
    // remaining cells are not shifted left.
    m_rows = m_cols = 0;
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const int row = int(it->first >> 8), col = int(it->first & 0xFF);
        if (col < count) {
            it = m_cells.erase(it);
            continue;
        }
        Extend(row + 1, col + 1);
        ++it;
    }
}

void CWorksheet::Extend(int rows, int cols) {
    // Clamping keeps totals taken from a file's own size record within the sheet limits.
    m_rows = std::clamp(std::max(m_rows, rows), 0, kMaxRows);
    m_cols = std::clamp(std::max(m_cols, cols), 0, kMaxCols);
}

// Counts a two-byte CP936 character as one of the 31 allowed, replaces the characters listed below
// with an underscore and falls back to "Sheet" for an empty name, so "a/b" becomes "a_b".
std::string CWorkbook::SheetName(const std::string& cp936) {
    std::string name;
    int characters = 0;
    for (size_t i = 0; i < cp936.size() && characters < 31; ++characters) {
        // A lead byte at the very end has no partner and is taken as a single byte, so append does
        // not run past the text.
        const size_t step = kt::IsCp936LeadByte(static_cast<unsigned char>(cp936[i])) && i + 1 < cp936.size() ? 2 : 1;
        // Only single bytes are tested, because the second byte of a CP936 character can have the
        // value of a backslash or bracket. strchr also finds the terminating zero, hence the extra
        // check.
        if (step == 1 && std::strchr(":\\/?*[]", cp936[i]) && cp936[i] != '\0') name += '_';
        else name.append(cp936, i, step);
        i += step;
    }
    return name.empty() ? std::string("Sheet") : name;
}

std::string CWorkbook::GetAnsiSheetName(int index) const {
    return index >= 0 && index < GetTotalWorkSheets() ? m_sheets[size_t(index)]->GetName() : std::string();
}

CWorksheet* CWorkbook::GetWorksheet(int index) {
    return index >= 0 && index < GetTotalWorkSheets() ? m_sheets[size_t(index)].get() : nullptr;
}

CWorksheet* CWorkbook::GetWorksheet(const std::string& name) {
    // The wanted name goes through the same rule as the stored ones, so asking for "a/b" finds the
    // sheet kept as "a_b".
    const std::string wanted = SheetName(name);
    for (auto& sheet : m_sheets)
        if (sheet->GetName() == wanted) return sheet.get();
    return nullptr;
}

// Returns null when the name, after SheetName's changes, is already taken. An index outside the
// list is clamped, so a large one appends.
CWorksheet* CWorkbook::AddWorksheet(const std::string& name, int index) {
    if (GetWorksheet(name)) return nullptr;
    const size_t at = size_t(std::clamp(index, 0, GetTotalWorkSheets()));
    // The sheets are held by pointer, so pointers handed out earlier stay valid when an insertion
    // moves the list's entries.
    return m_sheets.insert(m_sheets.begin() + long(at), std::make_unique<CWorksheet>(SheetName(name)))->get();
}

namespace {

// The compound file's workbook stream ("Workbook", or "Book" of the older files); empty when
// the file is not a compound file or holds neither.
std::string ReadWorkbookStream(const std::string& path) {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
    GError* error = nullptr;
    GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
    // The error must be freed and reset to null, since GLib expects an empty error at the next
    // call.
    if (error) g_error_free(error), error = nullptr;
    if (!input) return {};
    GsfInfile* ole = gsf_infile_msole_new(input, &error);
    if (error) g_error_free(error);
    // The compound file reader holds its own reference to the input; only ours is dropped here.
    g_object_unref(input);
    if (!ole) return {};
    GsfInput* child = gsf_infile_child_by_name(ole, "Workbook");
    if (!child) child = gsf_infile_child_by_name(ole, "Book");
    std::string stream;
    if (child) {
        const gsf_off_t size = gsf_input_size(child);
        // The size is checked before the buffer is allocated. A failed read empties the buffer,
        // and Load then finds no records and returns false.
        if (size > 0 && size <= CWorkbook::kMaxFileBytes) {
            stream.resize(size_t(size));
            if (!gsf_input_read(child, size_t(size), reinterpret_cast<guint8*>(stream.data()))) stream.clear();
        }
        g_object_unref(child);
    }
    g_object_unref(ole);
    return stream;
}

// The body is a view into the stream, so the string returned by ReadWorkbookStream has to outlive
// the records.
struct Record {
    unsigned type = 0;
    std::string_view body;
};

// Reading past the end gives 0 instead of failing, so callers for which 0 would be a wrong value
// check the body's size first.
unsigned U16(std::string_view b, size_t at) {
    return at + 2 <= b.size() ? unsigned(uint8_t(b[at])) | unsigned(uint8_t(b[at + 1])) << 8 : 0;
}
uint32_t U32(std::string_view b, size_t at) { return uint32_t(U16(b, at)) | uint32_t(U16(b, at + 2)) << 16; }
double F64(std::string_view b, size_t at) {
    if (at + 8 > b.size()) return 0;
    uint64_t bits = 0;
    // Goes from the highest byte down, since the file stores the lowest first.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | uint8_t(b[at + size_t(i)]);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Text read across a record and its CONTINUE records: each continued part of the characters
// starts again with its own flags byte.
class TextReader {
public:
    // Starts at the record with index first, whatever its type, and goes on into the CONTINUE
    // records right behind it. The list is held by reference and must outlive the reader.
    TextReader(const std::vector<Record>& records, size_t first) : m_records(records), m_index(first) {}
    bool Ended() const { return m_index >= m_records.size() || (m_pos >= Body().size() && !Next()); }
    unsigned Byte() {
        if (!Advance()) return 0;
        return uint8_t(Body()[m_pos++]);
    }
    unsigned Word() { return Byte() | Byte() << 8; }
    uint32_t Long() { return Word() | uint32_t(Word()) << 16; }
    void Skip(size_t bytes) {
        // Counts plain bytes across record borders. Unlike characters, skipped data has no flags
        // byte at the start of a continued part.
        while (bytes > 0 && Advance()) {
            const size_t step = std::min(bytes, Body().size() - m_pos);
            m_pos += step;
            bytes -= step;
        }
    }
    // An unformatted Unicode string of count characters after its flags byte was read.
    std::u16string Characters(size_t count, bool wide) {
        std::u16string text;
        while (text.size() < count && Advance()) {
            // Position 0 of a later part holds the flags byte. A text of ten characters may have
            // six stored as single bytes in one record and four as UTF-16 in the next, so the
            // width can change midway.
            if (m_pos == 0 && !m_first) wide = (Byte() & 1) != 0;  // a continued part restates it
            m_first = false;
            while (text.size() < count && m_pos < Body().size()) {
                if (wide) {
                    // One byte left over cannot form a wide character; stepping over it uses up
                    // the part so that Advance can move on.
                    if (m_pos + 2 > Body().size()) {
                        ++m_pos;
                        break;
                    }
                    text.push_back(char16_t(U16(Body(), m_pos)));
                    m_pos += 2;
                } else {
                    text.push_back(char16_t(uint8_t(Body()[m_pos++])));
                }
            }
        }
        return text;
    }
    // Characters begin in the current part: no flags byte before them.
    void StartText() { m_first = true; }

private:
    std::string_view Body() const { return m_records[m_index].body; }
    bool Next() const {
        // Empty CONTINUE records are looked past, because they do not mean that more data follows.
        for (size_t i = m_index + 1; i < m_records.size() && m_records[i].type == 0x003C; ++i)
            if (!m_records[i].body.empty()) return true;
        return false;
    }
    // Moves into the next CONTINUE record when the current one is used up.
    bool Advance() {
        while (m_index < m_records.size() && m_pos >= Body().size()) {
            if (m_index + 1 >= m_records.size() || m_records[m_index + 1].type != 0x003C) {
                // Putting the index past the end makes the end final: later reads give 0 or
                // nothing.
                m_index = m_records.size();
                return false;
            }
            ++m_index;
            m_pos = 0;
            m_first = false;
        }
        return m_index < m_records.size();
    }

    const std::vector<Record>& m_records;
    size_t m_index;
    size_t m_pos = 0;
    bool m_first = true;
};

// The shared strings of an SST record and its CONTINUE records.
std::vector<std::u16string> SharedStrings(const std::vector<Record>& records, size_t at) {
    std::vector<std::u16string> strings;
    TextReader reader(records, at);
    // The first number is the total of uses in the cells and is not needed; the second is the
    // number of distinct strings that follow.
    reader.Long();
    const uint32_t unique = reader.Long();
    // The count comes from the file, so the loop also stops at 2^20 strings or when the data runs
    // out. The strings read so far are kept.
    while (strings.size() < unique && strings.size() < (1u << 20) && !reader.Ended()) {
        const unsigned count = reader.Word();
        const unsigned flags = reader.Byte();
        // Both optional sizes stand before the characters while their data stands after, so they
        // are read here and used for skipping below. A formatting run takes 4 bytes.
        const unsigned runs = (flags & 0x08) ? reader.Word() : 0;
        const uint32_t extension = (flags & 0x04) ? reader.Long() : 0;
        reader.StartText();
        strings.push_back(reader.Characters(count, (flags & 1) != 0));
        reader.Skip(size_t(runs) * 4);
        reader.Skip(extension);
    }
    return strings;
}

// An RK number: an integer when it fits one, else a double.
void SetRk(CWorkbookCell& cell, uint32_t rk) {
    double value;
    // Bit 1 marks an integer and bit 0 a division by 100. The value 22 is the integer 22 >> 2 = 5;
    // 49383 has both bits set and gives 12345 / 100 = 123.45.
    if (rk & 2) {
        const int whole = int32_t(rk) >> 2;
        if (!(rk & 1)) return cell.SetInteger(whole);
        value = whole / 100.0;
    } else {
        // Without bit 1 the upper 30 bits are the top of a double whose remaining bits are zero.
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
        if (rk & 1) value /= 100.0;
    }
    cell.SetDouble(value);
}

void SetWide(CWorkbookCell& cell, const std::u16string& text) {
    const QString q = QString::fromUtf16(text.data(), qsizetype(text.size()));
    // Going through SetText gives loaded texts the same choice between CP936 and wide storage as
    // texts read from UTF-8.
    SetText(cell, q.toUtf8().constData());
}

// A text of the older files: bytes in the workbook's code page (CP936 or a Latin one).
std::u16string EightBit(std::string_view bytes, unsigned codepage) {
    if (codepage == 936) {
        const QString q = kt::FromCp936(bytes);
        return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), size_t(q.size()));
    }
    std::u16string text;
    // For code pages other than 936 a byte becomes the code unit of the same number, so 0xE9
    // becomes U+00E9.
    for (char c : bytes) text.push_back(char16_t(uint8_t(c)));
    return text;
}

}  // namespace

bool CWorkbook::Load(const std::string& path) {
    // The old sheets go before anything is checked, so a load that fails at the checks below
    // leaves an empty workbook.
    m_sheets.clear();
    std::error_code error;
    // A failed file_size gives the largest unsigned value, which turns into -1 here and passes the
    // size test; testing the error code last catches it.
    if (!fs::is_regular_file(path, error) || int64_t(fs::file_size(path, error)) > kMaxFileBytes || error) return false;
    const std::string stream = ReadWorkbookStream(path);
    std::vector<Record> records;
    std::vector<size_t> offsets;  // each record's place in the stream
    for (size_t pos = 0; pos + 4 <= stream.size();) {
        const unsigned type = U16(stream, pos), length = U16(stream, pos + 2);
        const size_t body = pos + 4;
        // A record that claims more bytes than remain ends the list, and the ones before it are
        // still used.
        if (body + length > stream.size()) break;
        records.push_back({type, std::string_view(stream).substr(body, length)});
        offsets.push_back(pos);
        pos = body + length;
    }
    // The stream must open with a BOF record of the globals kind.
    if (records.empty() || records[0].type != 0x0809 || U16(records[0].body, 2) != 0x0005) return false;
    const bool biff8 = U16(records[0].body, 0) == 0x0600;
    unsigned codepage = biff8 ? 1200 : 1252;
    std::vector<std::u16string> shared;
    struct Sheet {
        uint32_t offset;
        std::u16string name;
    };
    std::vector<Sheet> sheets;
    size_t i = 1;
    for (; i < records.size() && records[i].type != 0x000A; ++i) {
        const Record& r = records[i];
        // Sheet names of the older files are decoded as they are met, so the code page record has
        // to come before them to take effect.
        if (r.type == 0x0042) codepage = U16(r.body, 0);
        else if (r.type == 0x00FC) shared = SharedStrings(records, i);
        else if (r.type == 0x0085 && r.body.size() >= 8 && uint8_t(r.body[5]) == 0) {  // a worksheet
            const size_t count = uint8_t(r.body[6]);
            std::u16string name;
            if (biff8) {
                const bool wide = uint8_t(r.body[7]) & 1;
                for (size_t c = 0; c < count && 8 + (c + 1) * (wide ? 2 : 1) <= r.body.size(); ++c)
                    name.push_back(wide ? char16_t(U16(r.body, 8 + 2 * c)) : char16_t(uint8_t(r.body[8 + c])));
            } else {
                name = EightBit(r.body.substr(7, count), codepage);
            }
            sheets.push_back({U32(r.body, 0), name});
        }
    }
    if (i >= records.size()) return false;  // no end of the globals
    for (const Sheet& s : sheets) {
        const QString q = QString::fromUtf16(s.name.data(), qsizetype(s.name.size()));
        const std::string name = kt::Utf8ToCp936(q.toUtf8().constData());
        if (GetWorksheet(name)) continue;  // a second sheet of one name could never be found
        CWorksheet* sheet = AddWorksheet(name, GetTotalWorkSheets());
        // Offsets were collected in ascending order, which the binary search needs. A sheet whose
        // offset hits no record's start stays in the workbook, empty.
        const auto first = std::lower_bound(offsets.begin(), offsets.end(), size_t(s.offset));
        if (first == offsets.end() || *first != s.offset) continue;
        for (size_t k = size_t(first - offsets.begin()) + 1; k < records.size() && records[k].type != 0x000A; ++k) {
            const std::string_view b = records[k].body;
            const int row = int(U16(b, 0)), col = int(U16(b, 2));
            switch (records[k].type) {
            case 0x0200:  // DIMENSIONS
                // BIFF8 has 32-bit row numbers. The limit is applied before the conversion to int,
                // as a huge value could turn negative.
                if (biff8) sheet->Extend(int(std::min<uint32_t>(U32(b, 4), CWorksheet::kMaxRows)), int(U16(b, 10)));
                else sheet->Extend(int(U16(b, 2)), int(U16(b, 6)));
                break;
            case 0x0203:  // NUMBER
                if (b.size() >= 14)
                    if (CWorkbookCell* cell = sheet->Cell(row, col)) cell->SetDouble(F64(b, 6));
                break;
            case 0x027E:  // RK
                if (b.size() >= 10)
                    if (CWorkbookCell* cell = sheet->Cell(row, col)) SetRk(*cell, U32(b, 6));
                break;
            case 0x00BD:  // MULRK
                // Entries of 6 bytes, a format index and an RK number, start at byte 4; the last
                // two bytes hold the last column and are left out. A body of 18 bytes gives
                // entries at 4 and 10, so two cells side by side. The inner min keeps the
                // subtraction from wrapping around on a short body.
                for (size_t at = 4, c = size_t(col); at + 6 <= b.size() - std::min<size_t>(b.size(), 2); at += 6, ++c)
                    if (CWorkbookCell* cell = sheet->Cell(row, int(c))) SetRk(*cell, U32(b, at + 2));
                break;
            case 0x00FD:  // LABELSST
                if (b.size() >= 10 && U32(b, 6) < shared.size())
                    if (CWorkbookCell* cell = sheet->Cell(row, col)) SetWide(*cell, shared[U32(b, 6)]);
                break;
            case 0x0204:  // LABEL
            case 0x00D6:  // RSTRING
                if (CWorkbookCell* cell = b.size() >= 8 ? sheet->Cell(row, col) : nullptr) {
                    const size_t count = U16(b, 6);
                    if (biff8 && b.size() >= 9) {
                        const bool wide = uint8_t(b[8]) & 1;
                        std::u16string text;
                        for (size_t c = 0; c < count && 9 + (c + 1) * (wide ? 2 : 1) <= b.size(); ++c)
                            text.push_back(wide ? char16_t(U16(b, 9 + 2 * c)) : char16_t(uint8_t(b[9 + c])));
                        SetWide(*cell, text);
                    } else if (!biff8) {
                        SetWide(*cell, EightBit(b.substr(8, count), codepage));
                    }
                }
                break;
            case 0x0006:  // FORMULA: its number when the result is one
                // The result takes bytes 6 to 13. 0xFFFF in its top two bytes marks a text, truth
                // value, error or blank, and such a cell is not set.
                if (b.size() >= 14 && U16(b, 12) != 0xFFFF)
                    if (CWorkbookCell* cell = sheet->Cell(row, col)) cell->SetDouble(F64(b, 6));
                break;
            case 0x0205:  // BOOLERR: a truth value as 0 or 1
                // Byte 7 tells a truth value (0) from an error code; errors are left out.
                if (b.size() >= 8 && uint8_t(b[7]) == 0)
                    if (CWorkbookCell* cell = sheet->Cell(row, col)) cell->SetInteger(uint8_t(b[6]));
                break;
            default: break;
            }
        }
    }
    return true;
}

std::string WorkbookStream(const CWorkbook& constWorkbook) {
    // GetWorksheet has no const form. The sheets are only read here.
    auto& workbook = const_cast<CWorkbook&>(constWorkbook);
    Records r;
    Bof(r, 0x0005);
    size_t at = r.Begin(0x0042);  // CODEPAGE: UTF-16
    r.U16(1200);
    r.End(at);
    at = r.Begin(0x003D);  // WINDOW1
    for (unsigned v : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u}) r.U16(v);
    r.End(at);
    for (int f = 0; f < 5; ++f) {  // FONT: Arial 10 pt
        at = r.Begin(0x0031);
        for (unsigned v : {200u, 0u, 0x7FFFu, 400u, 0u}) r.U16(v);
        for (unsigned v : {0u, 0u, 0u, 0u}) r.U8(v);
        r.Text(u"Arial", 1);
        r.End(at);
    }
    for (int x = 0; x < 16; ++x) {  // XF: 15 style records, then the one cell format
        at = r.Begin(0x00E0);
        r.U16(0);
        r.U16(0);
        // Cells refer to the last of these records by its index 15, the number written after the
        // row and column of each cell below.
        r.U16(x < 15 ? 0xFFF5 : 0x0001);
        r.U8(0x20);
        r.U8(0);
        r.U8(0);
        r.U8(x < 15 ? 0xF4 : 0);
        r.U32(0);
        r.U32(0);
        r.U16(0x20C0);
        r.End(at);
    }
    at = r.Begin(0x0293);  // STYLE: Normal
    r.U16(0x8000);
    r.U8(0);
    r.U8(0xFF);
    r.End(at);
    std::vector<size_t> offsets;
    for (int s = 0; s < workbook.GetTotalWorkSheets(); ++s) {
        at = r.Begin(0x0085);  // BOUNDSHEET, its offset patched below
        // Remembers where the sheet's offset belongs, as it is unknown until the sheet itself is
        // written.
        offsets.push_back(r.Size());
        r.U32(0);
        r.U16(0);
        r.Text(Wide(workbook.GetAnsiSheetName(s)), 1);
        r.End(at);
    }
    Eof(r);
    for (int s = 0; s < workbook.GetTotalWorkSheets(); ++s) {
        const CWorksheet& sheet = *workbook.GetWorksheet(s);
        // Taken before the sheet's BOF is written, because the offset must point at that record;
        // Load looks for a record starting exactly there.
        r.Patch32(offsets[size_t(s)], uint32_t(r.Size()));
        Bof(r, 0x0010);
        at = r.Begin(0x0200);  // DIMENSIONS
        r.U32(0);
        r.U32(uint32_t(sheet.GetTotalRows()));
        r.U16(0);
        r.U16(unsigned(sheet.GetTotalCols()));
        r.U16(0);
        r.End(at);
        at = r.Begin(0x023E);  // WINDOW2, the first sheet selected
        r.U16(s == 0 ? 0x06B6 : 0x00B6);
        r.U16(0);
        r.U16(0);
        r.U32(0x40);
        r.U16(0);
        r.U16(0);
        r.U32(0);
        r.End(at);
        for (const auto& [key, cell] : sheet.Cells()) {
            const unsigned row = key >> 8, col = key & 0xFF;
            switch (cell.GetType()) {
            case CWorkbookCell::INT: {
                const int value = cell.GetInteger();
                // RK keeps 30 bits with the sign: 5 is stored as (5 << 2) | 2 = 22. A larger
                // number such as 1000000000 goes out as a NUMBER, which holds any int exactly but
                // loads back as a double.
                if (value >= -(1 << 29) && value < (1 << 29)) {
                    at = r.Begin(0x027E);  // RK: a 30-bit integer
                    r.U16(row);
                    r.U16(col);
                    r.U16(15);
                    r.U32((uint32_t(value) << 2) | 2);
                    r.End(at);
                    break;
                }
                at = r.Begin(0x0203);
                r.U16(row);
                r.U16(col);
                r.U16(15);
                r.F64(value);
                r.End(at);
                break;
            }
            case CWorkbookCell::DOUBLE:
                at = r.Begin(0x0203);  // NUMBER
                r.U16(row);
                r.U16(col);
                r.U16(15);
                r.F64(cell.GetDouble());
                r.End(at);
                break;
            case CWorkbookCell::STRING:
            case CWorkbookCell::WSTRING:
                // The text is stored in the cell's own record, so the file needs no shared string
                // table.
                at = r.Begin(0x0204);  // LABEL
                r.U16(row);
                r.U16(col);
                r.U16(15);
                r.Text(CellText(cell), 2);
                r.End(at);
                break;
            // Cells without a value are not written, though they can have enlarged the sheet's
            // totals.
            default: break;
            }
        }
        Eof(r);
    }
    return r.Data();
}

bool CWorkbook::SaveAs(const std::string& path) const {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
    const std::string stream = WorkbookStream(*this);
    // Writing goes to a neighbouring file, so a failure on the way leaves an existing workbook at
    // the path as it was.
    const std::string part = path + ".part";
    GError* error = nullptr;
    GsfOutput* sink = gsf_output_stdio_new(part.c_str(), &error);
    if (!sink) {
        if (error) g_error_free(error);
        return false;
    }
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    g_object_unref(sink);
    GsfOutput* child = gsf_outfile_new_child(ole, "Workbook", FALSE);
    bool written = child && gsf_output_write(child, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
    if (child) {
        // The close stands first in the condition so that it runs even after a failed write, and
        // its own failure counts too. The child has to be closed before its container.
        written = gsf_output_close(child) && written;
        g_object_unref(child);
    }
    written = gsf_output_close(GSF_OUTPUT(ole)) && written;
    g_object_unref(ole);
    std::error_code fsError;
    // The rename puts the finished file in place of an older one; if it fails, the partial file is
    // removed and the caller gets false.
    if (written) fs::rename(part, path, fsError);
    if (!written || fsError) {
        fs::remove(part, fsError);
        return false;
    }
    return true;
}
