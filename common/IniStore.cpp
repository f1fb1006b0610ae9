/*
 * Keeps ordered sections of name and value strings, converts them to and from INI text,
 * length-prefixed records and a binary form, and reads and writes whole files. m_names and
 * m_sections run in parallel, and hash indexes map names to positions in them, so whatever shifts
 * positions must rebuild the index. Text and records both pass through MergeLine to SetAt, while
 * binary data fills a scratch store that Merge then copies over. Each of the three inputs is
 * checked before the held content changes. WriteWholeFile prepares a temporary file beside the
 * target and renames it into place.
 */
#include "common/IniStore.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kt {
namespace {

// Returned by reference for positions out of range, so it has to live as long as the program
// rather than be a temporary.
const std::string kEmpty;

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// At most kMaxLine bytes, never cutting a double-byte character in two.
std::string_view CapLine(std::string_view line) {
    if (line.size() <= IniStore::kMaxLine) return line;
    size_t i = 0;
    while (i < IniStore::kMaxLine) {
        size_t step = IsCp936LeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
        // The walk starts at the front because a second byte can have the same value as a lead
        // byte, so looking back from the cut could not tell them apart. A lead byte at the last
        // allowed position is left out with its partner, and the result is then one byte shorter
        // than kMaxLine.
        if (i + step > IniStore::kMaxLine) break;
        i += step;
    }
    return line.substr(0, i);
}

// Lowest byte first on any machine: 258 is written as 02 01 00 00. Reader::I32 relies on this
// order.
void PutU32(std::string& out, uint32_t v) {
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.append(b, 4);
}

// A cursor over bytes it does not own, so the data must outlive it and the views it hands out. I32
// and Bytes do not move when too little is left, but String may already have passed the length, so
// callers give up at the first failure.
class Reader {
public:
    explicit Reader(std::string_view d) : m_data(d) {}
    size_t Left() const { return m_data.size() - m_pos; }
    bool I32(int32_t& v) {
        if (Left() < 4) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_data.data() + m_pos);
        // Put together unsigned, since shifting a signed value into the top bit is trouble. The
        // result can be negative, which is why callers test a length or count before turning it
        // into a size_t.
        v = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        m_pos += 4;
        return true;
    }
    bool Bytes(size_t n, std::string_view& out) {
        if (Left() < n) return false;
        out = m_data.substr(m_pos, n);
        m_pos += n;
        return true;
    }
    // A length-prefixed string, taken up to its first zero byte.
    bool String(std::string& out) {
        int32_t n;
        std::string_view bytes;
        if (!I32(n) || n < 0 || !Bytes(size_t(n), bytes)) return false;
        // What follows a zero byte is dropped, so that a value read from binary data cannot later
        // produce a text file that MergeText refuses.
        size_t zero = bytes.find('\0');
        out.assign(zero == std::string_view::npos ? bytes : bytes.substr(0, zero));
        return true;
    }

private:
    std::string_view m_data;
    size_t m_pos = 0;
};

}  // namespace

void IniStore::NameIndex::Insert(size_t hash, int position) {
    // At most half full, so that probes stay short. A slot is placed by its tag alone, so the table
    // grows without the names.
    if ((m_count + 1) * 2 > m_slots.size()) {
        std::vector<uint64_t> old = std::move(m_slots);
        // Starts with 8 slots and doubles, so the size stays a power of two, which the mask in
        // Place depends on. The fifth name is the first to make it grow: 5 * 2 is more than 8, so
        // it becomes 16.
        m_slots.assign(std::max<size_t>(8, old.size() * 2), 0);
        for (uint64_t slot : old)
            if (slot != 0) Place(slot);
    }
    // The upper half of a slot is the tag, the high 32 bits of the hash; the lower half is the
    // position plus one. Without the added one, position 0 with a zero tag would look like an
    // empty slot. Nothing here checks for duplicates, so callers look a name up first.
    Place(uint64_t(hash >> 32) << 32 | uint32_t(position + 1));
    ++m_count;
}

void IniStore::NameIndex::Place(uint64_t slot) {
    const size_t mask = m_slots.size() - 1;
    // Probes one slot after another and wraps at the end: with 8 slots, tag 15 starts at slot 7
    // and goes on to slot 0 if that is taken. The loop ends because Insert keeps at least half of
    // the slots empty.
    size_t at = size_t(slot >> 32) & mask;
    while (m_slots[at] != 0) at = (at + 1) & mask;
    m_slots[at] = slot;
}

int IniStore::FindKey(const std::string& section) const {
    // The index holds only tags and positions, so the lambda supplies the stored name for a
    // position when the real strings must be compared.
    return m_index.Find(section, Hash(section), [this](int k) -> const std::string& { return m_names[size_t(k)]; });
}

int IniStore::FindValue(int k, const std::string& name) const {
    if (k < 0 || k >= NumKeys()) return -1;
    return m_sections[size_t(k)].Find(name);
}

int IniStore::FindName(int k, const std::string& value) const {
    if (k < 0 || k >= NumKeys()) return -1;
    const Section& s = m_sections[size_t(k)];
    // Values are not indexed, so this is a linear scan, and the first of several equal values is
    // the one found.
    for (size_t i = 0; i < s.entries.size(); ++i)
        if (s.entries[i].value == value) return int(i);
    return -1;
}

// The pointer is set only when the result is Found. It points into the store, so it must not be
// kept across a change: adding, deleting or compacting can move or destroy the string.
IniStore::Lookup IniStore::Get(const std::string& section, const std::string& name, const std::string** value) const {
    int k = FindKey(section);
    if (k < 0) return Lookup::NoSection;
    int i = FindValue(k, name);
    if (i < 0) return Lookup::NoEntry;
    *value = &m_sections[size_t(k)].entries[size_t(i)].value;
    return Lookup::Found;
}

// Does not look for an existing section of that name; callers do so with FindKey first. Both lists
// must grow together to keep their positions equal.
int IniStore::AddSection(const std::string& name) {
    m_names.push_back(name);
    m_sections.emplace_back();
    int k = int(m_names.size()) - 1;
    m_index.Insert(Hash(name), k);
    return k;
}

// Needs a valid k. A known name keeps its place and has only its value replaced, so the file order
// and the comments tied to positions stay right; a new name goes to the end.
void IniStore::SetAt(int k, const std::string& name, std::string_view value) {
    Section& s = m_sections[size_t(k)];
    const size_t hash = Hash(name);
    const int at = s.index.Find(name, hash, [&s](int i) -> const std::string& { return s.entries[size_t(i)].name; });
    if (at >= 0) {
        s.entries[size_t(at)].value.assign(value);
        return;
    }
    // The size before push_back is exactly the position the new entry gets, so the index has to be
    // fed first.
    s.index.Insert(hash, int(s.entries.size()));
    s.entries.push_back({name, std::string(value)});
}

void IniStore::Compact() {
    // A read file's lists are not grown further as a rule: the room left by their growth goes.
    for (Section& s : m_sections) {
        s.entries.shrink_to_fit();
    }
}

// There is at most one note for a position, and new lines replace the old ones. Reading the same
// file twice therefore does not double its comments.
void IniStore::Section::SetNote(size_t before, std::string lines) {
    for (Note& note : notes)
        if (note.before == before) {
            note.lines = std::move(lines);
            return;
        }
    notes.push_back({before, std::move(lines)});
}

void IniStore::Section::Reindex() {
    index.Clear();
    for (size_t i = 0; i < entries.size(); ++i) index.Insert(Hash(entries[i].name), int(i));
}

bool IniStore::SetValue(const std::string& section, const std::string& name, const std::string& value, bool create) {
    int k = FindKey(section);
    if (k < 0) {
        if (!create) return false;
        k = AddSection(section);
    }
    // With create false, neither a section nor an entry is ever added. FindValue is asked here
    // because SetAt would append an unknown name.
    if (!create && FindValue(k, name) < 0) return false;
    SetAt(k, name, value);
    return true;
}

void IniStore::Reindex() {
    m_index.Clear();
    for (size_t k = 0; k < m_names.size(); ++k) m_index.Insert(Hash(m_names[k]), int(k));
}

bool IniStore::DeleteValue(const std::string& section, const std::string& name) {
    int k = FindKey(section);
    // A missing section gives k = -1, for which FindValue answers -1, so one test below covers
    // both cases.
    int i = FindValue(k, name);
    if (i < 0) return false;
    Section& s = m_sections[size_t(k)];
    s.entries.erase(s.entries.begin() + i);
    // The deleted entry's comments stay with the entry that takes its place; two meet as one.
    std::vector<Note> notes;
    for (Note& note : s.notes) {
        // Notes behind the deleted entry move up by one. With entry 1 deleted, the note before 1
        // stays and the note before 2 becomes 1 as well, so their lines are joined. After deleting
        // the last entry, its note stands at entries.size(), where ToText still writes it.
        if (note.before != Note::kHeader && note.before > size_t(i)) --note.before;
        auto same = std::find_if(notes.begin(), notes.end(), [&](const Note& n) { return n.before == note.before; });
        if (same == notes.end())
            notes.push_back(std::move(note));
        else
            same->lines += "\n" + note.lines;
    }
    s.notes = std::move(notes);
    // The entries behind the deleted one have new positions, and the index has no removal of
    // single names, so it is built again.
    s.Reindex();
    return true;
}

bool IniStore::DeleteKey(const std::string& section) {
    int k = FindKey(section);
    if (k < 0) return false;
    m_names.erase(m_names.begin() + k);
    m_sections.erase(m_sections.begin() + k);
    // Later sections have moved down by one, so the old positions in the index would lead to the
    // wrong section.
    Reindex();
    return true;
}

void IniStore::Reset() {
    m_names.clear();
    m_sections.clear();
    m_trailer.clear();
    m_index.Clear();
}

int IniStore::NumValues(int k) const {
    if (k < 0 || k >= NumKeys()) return -1;
    return int(m_sections[size_t(k)].entries.size());
}

const std::string& IniStore::SectionName(int k) const {
    if (k < 0 || k >= NumKeys()) return kEmpty;
    return m_names[size_t(k)];
}

const std::string& IniStore::EntryName(int k, int i) const {
    if (k < 0 || k >= NumKeys()) return kEmpty;
    const Section& s = m_sections[size_t(k)];
    if (i < 0 || size_t(i) >= s.entries.size()) return kEmpty;
    return s.entries[size_t(i)].name;
}

const std::string& IniStore::EntryValue(int k, int i) const {
    if (k < 0 || k >= NumKeys()) return kEmpty;
    const Section& s = m_sections[size_t(k)];
    if (i < 0 || size_t(i) >= s.entries.size()) return kEmpty;
    return s.entries[size_t(i)].value;
}

// One text line or record: trimmed, comments skipped, section lines switch the current section
// (which comes into being with its first entry), entry lines split at the first "=".
void IniStore::MergeLine(int& current, std::string& currentName, std::string_view raw, Pending* comments) {
    std::string_view line = Trim(CapLine(raw));
    if (line.empty()) return;
    if (line.front() == ';') {
        // Collects comment lines joined by line feeds, with none before the first: two lines "; a"
        // and "; b" become one text of two lines. It waits there until an entry or a section line
        // claims it.
        if (comments) (comments->entry.empty() ? comments->entry : comments->entry += '\n') += line;
        return;
    }
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        // Comments before a section line belong to it.
        if (comments && !comments->entry.empty()) {
            (comments->header.empty() ? comments->header : comments->header += '\n') += comments->entry;
            comments->entry.clear();
        }
        size_t b = 0, e = line.size();
        while (b < e && line[b] == '[') ++b;
        while (e > b && line[e - 1] == ']') --e;
        // All brackets at both ends go, so "[[Tool]]" also names "Tool". Blanks inside the
        // brackets are kept as part of the name.
        currentName.assign(line.substr(b, e - b));
        // Gives -1 for a new section. It is created only when an entry follows, under the name
        // kept in currentName, so a section line alone leaves no trace in the store. A repeated
        // section line continues the existing section.
        current = FindKey(currentName);
        return;
    }
    size_t eq = std::string_view::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '=') {
            eq = i;
            break;
        }
        // The second byte of a double-byte character is skipped, so it is never taken for the
        // separator.
        if (IsCp936LeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) ++i;
    }
    std::string name;
    std::string_view value;
    if (eq == std::string_view::npos) {
        value = line.substr(1);
    } else {
        // Only the line as a whole was trimmed: "a = 1" gives the name "a " and the value " 1".
        // Everything after the first separator belongs to the value, so "a=b=c" stores "b=c" under
        // "a".
        name.assign(line.substr(0, eq));
        value = line.substr(eq + 1);
    }
    if (current < 0) current = AddSection(currentName);
    SetAt(current, name, value);
    if (!comments) return;
    Section& section = m_sections[size_t(current)];
    if (!comments->header.empty()) section.SetNote(Note::kHeader, std::move(comments->header));
    // The entry is looked up again because SetAt may have overwritten an existing one further up;
    // the comment belongs at that position, not at the end.
    if (!comments->entry.empty()) section.SetNote(size_t(section.Find(name)), std::move(comments->entry));
    // A moved-from string has no guaranteed content, and old lines left here would be attached to
    // the next entry too.
    comments->header.clear();
    comments->entry.clear();
}

bool IniStore::MergeText(std::string_view data) {
    // Tested over the whole text before the first line is merged, so a refusal changes nothing.
    if (data.find('\0') != std::string_view::npos) return false;
    // Lines before any section line belong to the section with the empty name, which may already
    // exist from an earlier merge.
    int current = FindKey("");
    std::string currentName;
    Pending comments;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        size_t end = nl == std::string_view::npos ? data.size() : nl;
        MergeLine(current, currentName, data.substr(pos, end - pos), &comments);
        pos = end + 1;
    }
    // Comments still waiting had no entry after them, so they become the trailer at the end of the
    // file. A text without such comments leaves an earlier trailer in place.
    if (!comments.header.empty() && !comments.entry.empty()) comments.header += '\n';
    if (!comments.header.empty() || !comments.entry.empty()) m_trailer = comments.header + comments.entry;
    Compact();
    return true;
}

std::string IniStore::ToText(std::string_view lineEnd) const {
    std::string out;
    auto putLines = [&](std::string_view lines) {
        // The condition includes the end position, so an empty text still yields one empty line,
        // and n line feeds yield n + 1 lines.
        for (size_t b = 0; b <= lines.size();) {
            size_t e = std::min(lines.find('\n', b), lines.size());
            out += lines.substr(b, e - b);
            out += lineEnd;
            b = e + 1;
        }
    };
    auto putNotes = [&](const Section& s, size_t from, size_t to) {
        for (const Note& note : s.notes)
            if (note.before >= from && note.before <= to) putLines(note.lines);
    };
    // A line feed in a name or value (a text pasted into a one-line field) would end the line
    // there and make the rest of it entries or sections of their own: it is written as a blank.
    auto putText = [&](std::string_view text) {
        if (text.find('\n') == std::string_view::npos) {
            out += text;
            return;
        }
        for (char c : text) out += c == '\n' ? ' ' : c;
    };
    for (size_t k = 0; k < m_names.size(); ++k) {
        const Section& s = m_sections[k];
        // Such a section would not come back from text anyway, because MergeLine creates one only
        // with its first entry.
        if (s.entries.empty()) continue;
        putNotes(s, Note::kHeader, Note::kHeader);
        out += '[';
        putText(m_names[k]);
        out += ']';
        out += lineEnd;
        for (size_t i = 0; i < s.entries.size(); ++i) {
            putNotes(s, i, i);
            putText(s.entries[i].name);
            out += '=';
            putText(s.entries[i].value);
            out += lineEnd;
        }
        // Notes past the last entry, left there by DeleteValue. The upper bound excludes kHeader,
        // whose lines were already written above the section line.
        putNotes(s, s.entries.size(), Note::kHeader - 1);
        out += lineEnd;
    }
    if (!m_trailer.empty()) putLines(m_trailer);
    return out;
}

bool IniStore::MergeRecords(std::string_view data) {
    // The views point into data. All records are cut out and checked before the first one is
    // merged, so damage anywhere leaves the store unchanged.
    std::vector<std::string_view> records;
    Reader r(data);
    while (r.Left() > 0) {
        int32_t n;
        std::string_view bytes;
        if (!r.I32(n) || n < 0 || !r.Bytes(size_t(n), bytes)) return false;
        // A record of length 0 ends the list, and bytes after it are not looked at.
        if (n == 0) break;
        records.push_back(bytes);
    }
    for (std::string_view rec : records)
        if (rec.find('\0') != std::string_view::npos) return false;
    int current = FindKey("");
    std::string currentName;
    // Without a place for comments, MergeLine skips comment records and leaves the notes already
    // held alone.
    for (std::string_view rec : records) MergeLine(current, currentName, rec, nullptr);
    Compact();
    return true;
}

// Each section line and entry is one record without a line end. Comments and sections without
// entries are left out.
std::string IniStore::ToRecords() const {
    std::string out;
    auto put = [&out](const std::string& line) {
        PutU32(out, uint32_t(line.size()));
        out += line;
    };
    for (size_t k = 0; k < m_names.size(); ++k) {
        const Section& s = m_sections[k];
        if (s.entries.empty()) continue;
        put("[" + m_names[k] + "]");
        for (size_t i = 0; i < s.entries.size(); ++i) put(s.entries[i].name + "=" + s.entries[i].value);
    }
    return out;
}

bool IniStore::MergeBinary(std::string_view data) {
    Reader r(data);
    int32_t sections;
    if (!r.I32(sections) || sections < 0) return false;
    // Each section needs at least 8 bytes, each entry 8: a count beyond that is damage.
    if (size_t(sections) > r.Left() / 8) return false;
    // Filled completely before Merge touches this store, so a file that turns out damaged in its
    // last entry changes nothing. If a name occurs twice in a section, the later value wins.
    IniStore scratch;
    std::string sectionName, name, value;
    for (int32_t k = 0; k < sections; ++k) {
        int32_t entries;
        if (!r.String(sectionName) || !r.I32(entries) || entries < 0 || size_t(entries) > r.Left() / 8) return false;
        for (int32_t i = 0; i < entries; ++i) {
            if (!r.String(name) || !r.String(value)) return false;
            scratch.SetValue(sectionName, name, value, true);
        }
    }
    Merge(scratch);
    Compact();
    return true;
}

std::string IniStore::ToBinary() const {
    std::string out;
    auto put = [&out](const std::string& s) {
        PutU32(out, uint32_t(s.size()));
        out += s;
    };
    // Counts all sections, even those without entries, so the loop must not skip any. MergeBinary
    // reads past the empty ones without creating them.
    PutU32(out, uint32_t(m_names.size()));
    for (size_t k = 0; k < m_names.size(); ++k) {
        const Section& s = m_sections[k];
        put(m_names[k]);
        PutU32(out, uint32_t(s.entries.size()));
        for (size_t i = 0; i < s.entries.size(); ++i) {
            put(s.entries[i].name);
            put(s.entries[i].value);
        }
    }
    return out;
}

// Entries of the other store win over equal names here, and new ones are appended in their order.
// Notes and the trailer are not taken over.
void IniStore::Merge(const IniStore& other) {
    for (size_t k = 0; k < other.m_names.size(); ++k) {
        const Section& s = other.m_sections[k];
        if (s.entries.empty()) continue;
        int target = FindKey(other.m_names[k]);
        if (target < 0) target = AddSection(other.m_names[k]);
        for (size_t i = 0; i < s.entries.size(); ++i) SetAt(target, s.entries[i].name, s.entries[i].value);
    }
}

bool ReadWholeFile(const std::string& path, std::string& data) {
    // Only regular files: opening a pipe or a device in a file's place would block or never end.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return false;
    }
    struct stat st;
    // Asked of the open descriptor rather than the path, so the answer is about the very file that
    // is read. O_NONBLOCK has kept the open itself from waiting on a pipe.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return false;
    }
    data.clear();
    data.resize(size_t(st.st_size));
    size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
    // A file that shrank after its size was taken gives fewer bytes and counts as failed. Data may
    // then hold a partial result, so callers must not use it after false.
    bool ok = got == data.size() && !std::ferror(f);
    std::fclose(f);
    return ok;
}

namespace {
// The mode a new file gets from open(): 0666 less the process's umask, read without changing it.
mode_t NewFileMode() {
    // Determined once, at the first call; a later change of the umask is not noticed. If the
    // status file gives no value, 022 leads to 0644, while a umask of 027 leads to 0640.
    static const mode_t mode = [] {
        mode_t mask = 022;
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof(line), f)) {
                unsigned value = 0;
                if (std::sscanf(line, "Umask: %o", &value) == 1) {
                    mask = mode_t(value);
                    break;
                }
            }
            std::fclose(f);
        }
        return mode_t(0666 & ~mask);
    }();
    return mode;
}
}  // namespace

std::string ResolveWritePath(std::string_view path) {
    std::string resolved = ResolvePath(path);
    // An existing file is written where ResolvePath found it. For a new file only the folder is
    // resolved and the name keeps its given spelling; without a folder the name is relative to the
    // working directory.
    if (PathExists(resolved)) return resolved;
    std::string name = FileNamePart(path);
    std::string folder = ParentPath(path);
    return folder.empty() ? name : JoinPath(ResolvePath(folder), name);
}

namespace {

constexpr std::string_view kTempMark = ".kt-tmp-";
constexpr size_t kMaxNameBytes = 255;

// The front of a file name that leaves room for the temporary suffix within a name's limit.
std::string TempStem(const std::string& name) {
    // This leaves 215 bytes. Longer names that agree in those bytes share a stem, but the random
    // characters keep their temporary files apart.
    constexpr size_t room = kMaxNameBytes - 40;  // mark, pid, "-" and the six random characters
    return name.size() <= room ? name : name.substr(0, room);
}

bool ProcessGone(const std::string& digits) {
    // Nine digits at most keep the number within the range of pid_t.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    pid_t pid = pid_t(std::strtol(digits.c_str(), nullptr, 10));
    // Signal 0 sends nothing and only tests whether the process exists. A refusal for lack of
    // permission means it does, so only ESRCH counts as gone. Zero must be excluded because it
    // would address the caller's own process group.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Temporary files of this target that a killed process left: "<name>.kt-tmp-<pid>-XXXXXX" of a
// process that is gone, or the older "<name>.kt-tmp-XXXXXX" an hour after it was last written.
void RemoveStaleTemps(const std::string& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const std::string prefix = stem + std::string(kTempMark);
    const time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = name.substr(prefix.size());
        std::string full = folder.empty() ? name : folder + "/" + name;
        size_t dash = rest.find('-');
        bool stale = false;
        // The dash plus six random characters make 7: in "1234-AbCdEf" the dash is at 4 and the
        // size is 11. Files of a process still running are kept, since it may be writing them now.
        if (dash != std::string::npos && rest.size() == dash + 7) {
            stale = ProcessGone(rest.substr(0, dash));
        } else if (rest.size() == 6) {
            struct stat st;
            stale = ::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > 3600;
        }
        if (stale) ::unlink(full.c_str());
    }
    ::closedir(dir);
}

bool MayWriteInto(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return true;
    // The mode bits are tested separately because access() grants root writing even to a file
    // without a write bit.
    return (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool MayReplaceFile(const std::string& path) {
    struct stat st;
    // A path that cannot be examined, such as a file not yet there, counts as replaceable.
    return stat(path.c_str(), &st) != 0 || MayWriteInto(path, st);
}

bool WriteWholeFile(const std::string& linkOrPath, std::string_view data) {
    // A file reached through a symbolic link is replaced where it lies; the link stays.
    std::string path = linkOrPath;
    // Resolving fails for a file that does not exist yet, and the path is then used as given. The
    // string comes from malloc, hence free.
    if (char* real = ::realpath(linkOrPath.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    struct stat st;
    const bool exists = stat(path.c_str(), &st) == 0;
    // A file that may not be written keeps its content: the rename below would replace it all
    // the same, where writing into it is refused (a program or lab the teacher made read-only).
    if (exists && !MayWriteInto(path, st)) {
        errno = EACCES;
        return false;
    }
    const size_t slash = path.rfind('/');
    // The temporary file must lie in the target's folder, as a rename works only within one file
    // system. "/a.ini" gives the folder "/", "/etc/a.ini" gives "/etc", and a bare name gives an
    // empty folder, meaning the working directory.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
    const std::string stem = TempStem(slash == std::string::npos ? path : path.substr(slash + 1));
    RemoveStaleTemps(folder, stem);
    // The file is only ever replaced whole: when no temporary file can be made (no free inode,
    // quota, too many open files), the write fails and the old file stays as it was.
    std::string tmp = (folder.empty() ? std::string() : (folder == "/" ? folder : folder + "/")) + stem +
                      std::string(kTempMark) + std::to_string(::getpid()) + "-XXXXXX";
    // Replaces the six X in tmp itself, so from here on tmp is the real name. The file starts
    // readable by its owner alone, which is why the mode is set next.
    int fd = mkstemp(tmp.data());
    if (fd < 0) return false;
    // Keep the permissions of the file being replaced.
    fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode());
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    bool ok = (data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size());
    // The call stands before "&& ok" here and in the next steps, so that it runs even after an
    // earlier failure; fclose above all must run, or the descriptor would leak.
    ok = (std::fflush(f) == 0) && ok;
    // On the disk before the rename: after a power cut the name must not lead to an empty file.
    ok = (::fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    // The step that makes the new content visible: other readers see either the whole old file or
    // the whole new one. It is skipped after any failure, and the temporary file is removed
    // instead.
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace kt
