// Jump labels: "LOOP1:" and "N10 LOOP1:" definitions, collected one entry per program line.
#include "nc/NcTexts.h"
#include "nc/SiemensCodeClass.h"

#include "platform/TextFormat.h"

#include <algorithm>

namespace {

constexpr const char* kSiemens = "CODESIEMENS802D";

bool IsLabelStart(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A label definition: not empty, at least 3 characters and a colon.
bool IsDefinition(const std::string& s) { return s.size() >= 3 && s.find(':') != std::string::npos; }

}  // namespace

int SiemensCodeClass::IsLabelDefined(const std::vector<std::string>& labels, const std::string& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end() ? 1 : 0;
}

int SiemensCodeClass::HandleLabel(std::string& line, std::vector<std::string>& labels,
                                  const std::vector<int>& jumpHistory, int lineIndex, std::string& error,
                                  std::unordered_set<std::string>* defined) {
    error.clear();
    m_strErrorKey.clear();
    auto fail = [&](const char* key, const std::string& argument) {
        m_strErrorKey = key;
        error = kt::FormatText(NcText(kSiemens, key), {argument});
        return 0;
    };
    const bool seenBefore = lineIndex >= 0 && size_t(lineIndex) < labels.size();
    if (seenBefore && jumpHistory.size() > kMaxJumps) return fail("INCORRECT", line);
    // Most lines have no colon and so define no label: they need no copy.
    std::string work;
    if (line.find(':') != std::string::npos) {
        work.reserve(line.size());
        for (char c : line)
            if (c != ' ' && c != '\t') work += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    }
    if (!IsDefinition(work)) {
        if (!seenBefore) labels.emplace_back();
        return 1;
    }

    const size_t colon = work.find(':');
    size_t labelStart = 0;
    if (work[0] == 'N') {
        if (!IsDigit(work[1])) return fail("AFTERNERR", line);
        size_t i = 1;
        while (i < work.size() && IsDigit(work[i])) ++i;
        if (i == work.size()) return fail("LABELERR", line);
        if (colon < i || colon - i < 2) return fail("LABEL2CHARERR", line);
        if (!seenBefore && (!IsLabelStart(work[i]) || !IsLabelStart(work[i + 1])))
            return fail("LABEL2CHARUNLINEERR", line);
        labelStart = i;
    }
    const std::string label = work.substr(labelStart, colon - labelStart);
    // Labels live in 64-byte fields: a longer one is refused rather than cut.
    if (!seenBefore && label.size() > kMaxLabelLength) return fail("LABELERR", line);
    work.erase(labelStart, colon - labelStart + 1);
    if (!seenBefore) {
        // An empty label matches every line without one: only the list knows those.
        const bool twice = defined && !label.empty() ? defined->count(label) != 0 : IsLabelDefined(labels, label) != 0;
        if (twice) return fail("LABELDUMP", label);
        labels.push_back(label);
        if (defined) defined->insert(label);
    }
    line = work;
    return 1;
}
