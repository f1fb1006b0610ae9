// The part of the resume file the paper itself keeps: display order and review marks.
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/PaperWriter.h"

bool CEkcncPaper::WriteOrder(std::FILE* file) const {
    CPaperWriter out(file);
    out.Int(int32_t(m_order.size()));
    for (int32_t index : m_order) out.Int(index);
    return out.Ok();
}

bool CEkcncPaper::WriteMarks(std::FILE* file) const {
    CPaperWriter out(file);
    for (const auto& element : m_elements) {
        const unsigned char marked = element->m_bMarked ? 1 : 0;
        out.Bytes(&marked, 1);
    }
    return out.Ok();
}

bool CEkcncPaper::ReadResumeBody(lumo::CRecordReader& in) {
    CEkcncPaper next;
    next.m_userName = m_userName;
    if (!next.ReadStream(in, true)) return false;
    const size_t count = next.m_elements.size();
    int32_t orderCount = 0;
    if (!in.ReadInt(orderCount) || orderCount <= 0 || size_t(orderCount) != count) return false;
    // Each question shown once: an edited order can neither hide a question nor show one twice.
    std::vector<bool> seen(count, false);
    for (size_t i = 0; i < count; ++i) {
        int32_t index = 0;
        if (!in.ReadInt(index) || index < 0 || size_t(index) >= count || seen[size_t(index)]) return false;
        seen[size_t(index)] = true;
        next.m_order.push_back(index);
    }
    for (const auto& element : next.m_elements) {
        unsigned char marked = 0;
        if (!in.ReadBytes(&marked, 1)) return false;
        element->m_bMarked = marked != 0;
    }
    TakeOver(next);
    return true;
}

bool CEkcncPaper::ReadResumeBody(std::FILE* file) {
    lumo::CRecordReader in(file);
    return ReadResumeBody(in);
}
