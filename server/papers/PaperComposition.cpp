/*
 * Gathers the questions for a new paper and cuts them down at random. ReadLibraryPool puts the
 * questions of the chosen libraries into one pool; ThinPool counts them through CountByType,
 * refuses a pool that is too small and otherwise removes surplus questions until each counted type
 * is at its wanted number. Questions whose type lies outside the counted range are neither counted
 * nor removed.
 */
#include "server/papers/PaperComposition.h"

#include "common/IniFile.h"
#include "common/TransferNames.h"

#include <algorithm>

QuestionList ReadLibraryPool(const std::string& examFolder, CIniFile& examIni, const std::vector<std::string>& folders,
                             int typeCount) {
    QuestionList pool;
    for (const std::string& folder : folders) {
        if (!IsSafeName(folder)) continue;
        for (int t = 1; t <= typeCount; ++t) {
            const std::string name = examIni.GetValue("TYPE" + std::to_string(t), "NAME");
            if (IsSafeName(name)) ReadQuestionFile(examFolder + "/" + folder + "/" + name, pool);
        }
    }
    return pool;
}

std::vector<int> CountByType(const QuestionList& pool, int typeCount) {
    std::vector<int> counts(size_t(std::max(typeCount, 0)), 0);
    for (const auto& question : pool)
        if (question->m_nType >= 0 && question->m_nType < typeCount) ++counts[size_t(question->m_nType)];
    return counts;
}

bool ThinPool(QuestionList& pool, const std::vector<int>& wanted, int typeCount, const std::function<int()>& random) {
    std::vector<int> available = CountByType(pool, typeCount);
    // A type beyond the end of wanted counts as wanted 0, so all its questions are removed.
    auto want = [&](int type) { return type < int(wanted.size()) ? wanted[size_t(type)] : 0; };
    for (int t = 0; t < typeCount; ++t)
        if (want(t) > available[size_t(t)]) return false;
    auto surplus = [&] {
        for (int t = 0; t < typeCount; ++t)
            if (available[size_t(t)] > want(t)) return true;
        return false;
    };
    // Drawn among the questions that may still go, so that every draw removes one: a source that
    // keeps giving a position of a type already at its count cannot hold the drawing up.
    std::vector<size_t> removable;
    for (size_t i = 0; i < pool.size(); ++i) {
        const int type = pool[i]->m_nType;
        if (type >= 0 && type < typeCount && want(type) < available[size_t(type)]) removable.push_back(i);
    }
    std::vector<bool> removed(pool.size(), false);
    while (surplus()) {
        const size_t n = removable.size();
        // A draw of 32767 gives p == n, one past the end; halving brings it back into the list,
        // with n = 5 to 2 and with n = 1 to 0.
        size_t p = size_t(double(random()) / 32767.0 * double(n));
        if (p >= n) p /= 2;
        if (p >= n) break;
        const size_t at = removable[p];
        const int type = pool[at]->m_nType;
        removed[at] = true;
        removable[p] = removable.back();
        removable.pop_back();
        // A type that reaches its wanted number leaves the draw at once, or later draws could take
        // it below.
        if (--available[size_t(type)] == want(type))
            std::erase_if(removable, [&](size_t i) { return pool[i]->m_nType == type; });
    }
    size_t kept = 0;
    for (size_t i = 0; i < pool.size(); ++i)
        if (!removed[i]) pool[kept++] = std::move(pool[i]);
    pool.resize(kept);
    return true;
}
