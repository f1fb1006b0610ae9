/*
 * Reads the diagnosis text into records and moves a cursor over them by page. LoadOnce fills the
 * shared list through ParseDiagnosisText, which takes its lines from LineReader; DiagnosisPaging
 * only refers to the list, so the list must outlive it.
 */
#include "controllers/fanuc0i/core/Fanuc0iDiagnosis.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

CDiagnosisList g_dgnosMenuList;

namespace fanuc0i {

namespace {

constexpr size_t kMaxLine = 4096;

// The lines of a text, CR LF or LF, each cut at kMaxLine bytes.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    bool Next(std::string& line) {
        if (m_at >= m_text.size()) return false;
        size_t end = m_text.find('\n', m_at);
        if (end == std::string_view::npos) end = m_text.size();
        std::string_view whole = m_text.substr(m_at, end - m_at);
        // Without a final line break this lands past the end, and the next call returns false. A
        // text ending in a line break gives no extra empty line.
        m_at = end + 1;
        if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
        line.assign(whole.substr(0, kMaxLine));
        return true;
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

}  // namespace

std::vector<DGNOSMENU> ParseDiagnosisText(std::string_view text) {
    std::vector<DGNOSMENU> records;
    LineReader lines(text);
    std::string line;
    if (!lines.Next(line)) return records;  // the header
    for (;;) {
        DGNOSMENU record;
        std::string number, english, name, value;
        // An entry cut short by the end of the text is dropped whole.
        if (!lines.Next(number) || !lines.Next(english) || !lines.Next(name) || !lines.Next(value)) break;
        record.name1 = "0" + number;
        record.info1English = english;
        record.info1 = name;
        record.name2 = ":";
        record.info2 = value;
        records.push_back(std::move(record));
        // The record is already stored, so the last entry needs no separator after it.
        if (!lines.Next(line)) break;  // the separator
    }
    return records;
}

std::string DiagnosisFilePath() { return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "dgnoscommon.ini")); }

void DiagnosisPaging::CursorUp() {
    if (m_row > 0) --m_row;
    else PrevPage();
}

void DiagnosisPaging::CursorDown() {
    if (m_row < kRows - 1) ++m_row;
    else NextPage();
}

void DiagnosisPaging::PrevPage() {
    if (m_page <= 1) return;
    --m_page;
    m_row = kRows - 1;
}

void DiagnosisPaging::NextPage() {
    if (m_page >= PageCount()) return;
    ++m_page;
    m_row = 0;
}

}  // namespace fanuc0i

void CDiagnosisList::LoadOnce(const std::string& path, const std::string& missingText) {
    if (m_loaded) return;
    // Set before reading, so a failed read is not tried or reported again.
    m_loaded = true;
    std::string text;
    if (!kt::ReadWholeFile(path, text)) {
        kt::MessageBox(path + missingText, {}, kt::MB_OK);
        return;
    }
    m_records = fanuc0i::ParseDiagnosisText(text);
}
