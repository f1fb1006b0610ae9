/*
 * Keeps the screen's items as records whose kind holds the current choice, or the file number for
 * FILE NO. Soft keys and INPUT change the kind of the item under the cursor, and ValueText turns
 * it into the text shown. EXEC combines two items, the number on FILE NO. and the choice on
 * FUNCTION, and passes the resulting path to the host's callbacks. A failed load empties the items
 * but leaves the cursor where it was, so methods check the cursor before they index with it.
 */
#include "controllers/fanuc0i/pmc/PmcIoProgram.h"

#include "common/AppGlobals.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <fstream>
#include <sstream>

namespace fanuc0i {

namespace {

std::string Trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && kt::IsSpace(text[first])) ++first;
    while (last > first && kt::IsSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace

bool CPmcIoProgram::LoadItems(const std::string& path) {
    m_items.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    ParseItems(text.str());
    return true;
}

void CPmcIoProgram::ParseItems(std::string_view text) {
    m_items.clear();
    const std::vector<std::string_view> lines = PmcIoLines(text);
    // The separator may be missing after the last item, but name, kind and text lines must all be
    // there.
    for (size_t i = 1; i + 2 < lines.size() && int(m_items.size()) < kMaxItems; i += 4) {
        PmcIoRecord item;
        item.text1 = std::string(lines[i]);
        // Only the exact line "FUNCTION" gives 3; any other kind line starts the item at 0.
        item.kind = lines[i + 1] == "FUNCTION" ? 3 : 0;
        item.text2 = std::string(lines[i + 2]);
        m_items.push_back(std::move(item));
    }
    m_item = m_column = 0;
    m_confirm = false;
}

// The same kind reads differently by item: 4 is F-ROM on DEVICE, READ on FUNCTION and the number 4
// on FILE NO. A kind without a text of its own falls back to the item's text line.
std::string CPmcIoProgram::ValueText(const PmcIoRecord& item) {
    const int k = item.kind;
    if (item.text1 == "DEVICE") return k == 0 || k == 3 ? "M-CARD" : k == 4 ? "F-ROM" : item.text2;
    if (item.text1 == "FUNCTION") return k == 0 || k == 3 ? "WRITE" : k == 4 ? "READ" : item.text2;
    if (item.text1 == "DATA KIND") return k == 3 ? "LADDER" : k == 5 ? "PARAM" : k == 0 || k == 4 ? "" : item.text2;
    if (item.text1 == "FILE NO.") return k == 0 ? "@PMC-PA.PRM" : std::to_string(k);
    return item.text2;
}

std::array<std::string, 5> CPmcIoProgram::Captions() const {
    if (m_confirm) return {"EXEC", "CANEL", "", "", ""};
    // Chosen by position, whereas ValueText goes by name, so the two agree only while the file
    // lists DEVICE, FUNCTION and DATA KIND in this order.
    switch (m_item) {
    case 0: return {"EXEC", "CANEL", "M-CARD", "F-ROM", "FDCAS"};
    case 1: return {"EXEC", "CANEL", "WRITE", "READ", "COMPAR"};
    case 2: return {"EXEC", "CANEL", "LADDER", "", "PARAM"};
    default: return {"EXEC", "CANEL", "", "", ""};
    }
}

std::vector<std::array<std::string, 3>> CPmcIoProgram::ListRows() const {
    std::vector<std::array<std::string, 3>> rows;
    // Each item takes two rows; k stops after 4, so at most five items and ten rows are listed.
    for (size_t k = 0; k < m_items.size() && 2 * k < 9; ++k) {
        rows.push_back({m_items[k].text1, "=", ValueText(m_items[k])});
        rows.push_back({m_items[k].text2 == "temp" ? std::string() : m_items[k].text2, "", ""});
    }
    return rows;
}

void CPmcIoProgram::OnChoose(int n) {
    if (m_confirm || m_item < 0 || m_item >= int(m_items.size())) return;
    m_items[size_t(m_item)].kind = n;
}

int CPmcIoProgram::FindItem(std::string_view name) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].text1 == name) return int(i);
    }
    return -1;
}

std::string CPmcIoProgram::ProjectPath(int number) {
    return kt::JoinPath(GetAppDirectory(), "fanuc0im", "PLC_PROJECT", std::to_string(number) + ".plc");
}

void CPmcIoProgram::OnExec() {
    // EXEC acts only with the cursor on FILE NO.; on another item even the status stays as it was.
    if (m_item < 0 || m_item >= int(m_items.size()) || m_items[size_t(m_item)].text1 != "FILE NO.") return;
    const int number = m_items[size_t(m_item)].kind;
    const int function = FindItem("FUNCTION");
    // Without a FUNCTION item the kind is -1, which matches neither writing nor reading and ends
    // in the error.
    const int kind = function < 0 ? -1 : m_items[size_t(function)].kind;
    // Kinds 0 and 3 both write, just as ValueText shows WRITE for both. File number 0 is never
    // passed to the host.
    if (number != 0 && (kind == 0 || kind == 3)) {
        // A project that did not reach the file is not reported as written.
        const bool written = !m_host.writeProject || m_host.writeProject(ProjectPath(number));
        // A host without a write callback counts as written. Success also clears the error of an
        // earlier EXEC.
        if (written) m_status.clear();
        else m_status = "I/O WRITE ERROR 30";
    } else if (number != 0 && kind == 4) {
        // Nor is a project that was not there reported as read.
        const bool read = !m_host.readProject || m_host.readProject(ProjectPath(number));
        if (read) m_status.clear();
        else m_status = "I/O WRITE ERROR 30";
    } else {
        // Reached with file number 0 or with a function that is neither WRITE nor READ, such as
        // COMPAR (5).
        m_status = "I/O WRITE ERROR 30";
    }
}

void CPmcIoProgram::OnCursorUp() {
    if (m_item > 0) --m_item;
    m_confirm = false;
}

void CPmcIoProgram::OnCursorDown() {
    // The size is cast before subtracting: an empty list gives -1 and the cursor stays, where an
    // unsigned size would wrap to a huge number.
    if (m_item < int(m_items.size()) - 1) ++m_item;
    m_confirm = false;
}

// The cursor knows columns 0 and 2 only, the name and the value; column 1 of a row is the "=".
void CPmcIoProgram::OnCursorLeft() {
    if (m_column == 2) m_column = 0;
    m_confirm = false;
}

void CPmcIoProgram::OnCursorRight() {
    if (m_column == 0) m_column = 2;
    m_confirm = false;
}

// The result is true on every item and for blank input too, so the key-in line is cleared even
// when no number was stored.
bool CPmcIoProgram::OnInput(const std::string& keyIn) {
    const std::string text = Trimmed(keyIn);
    if (!text.empty() && m_item >= 0 && m_item < int(m_items.size()) && m_items[size_t(m_item)].text1 == "FILE NO.") {
        long long value = 0;
        kt::ParseIntPrefix(text, value);
        m_items[size_t(m_item)].kind = value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : int(value);
    }
    return true;
}

}  // namespace fanuc0i
