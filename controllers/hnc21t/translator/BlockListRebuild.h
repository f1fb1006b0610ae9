#pragma once
// A block list built anew in one pass: each block of the list as it was kept in order, and after
// it whatever its pass adds, so that many insertions cost no more than one each (inserting into
// the list itself moved its tail every time). The list holds the new blocks when the rebuild
// ends, the blocks not yet kept after them (a pass that stops early loses none).
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"

#include <memory>

namespace hnc21t {

class RebuiltBlocks {
public:
    using BlockList = CLumoCLFCommand_HNC21T::BlockList;
    explicit RebuiltBlocks(BlockList& blocks) : m_in(blocks) { m_out.reserve(blocks.size()); }
    ~RebuiltBlocks() {
        for (std::unique_ptr<FanucCodeClass_HNC21T>& b : m_in)
            if (b) m_out.push_back(std::move(b));
        m_in.swap(m_out);
    }
    RebuiltBlocks(const RebuiltBlocks&) = delete;
    RebuiltBlocks& operator=(const RebuiltBlocks&) = delete;

    // Block i of the list as it was, kept in order.
    void Keep(size_t i) { m_out.push_back(std::move(m_in[i])); }
    void Add(std::unique_ptr<FanucCodeClass_HNC21T> b) { m_out.push_back(std::move(b)); }
    // The block kept or added last.
    FanucCodeClass_HNC21T& Last() const { return *m_out.back(); }
    // Whether n more blocks fit within the translator's bound beside those to come from block i.
    bool Room(size_t i, size_t n) {
        if (m_out.size() + (m_in.size() - i) + n <= CLumoCLFCommand_HNC21T::kMaxBlocks) return true;
        m_full = true;
        return false;
    }
    bool Full() const { return m_full; }

private:
    BlockList& m_in;
    BlockList m_out;
    bool m_full = false;
};

}  // namespace hnc21t
