#pragma once
// Helpers of the element's walks over the wiring.
#include <vector>

class CEDeviceLinkSocket;
class CEDevicePLine;

namespace kt::lab {

// The plugged terminals at the other end of a cable, seen from `socket`.
std::vector<CEDeviceLinkSocket*> FarEnds(const CEDevicePLine* cable, const CEDeviceLinkSocket* socket);

// Bounds the nesting of searches that call each other through cables and device overrides; the
// walks themselves keep explicit stacks. A search nested deeper than this answers "not found".
class SearchGuard {
public:
    static constexpr int kMaxDepth = 64;
    SearchGuard() { ++t_depth; }
    ~SearchGuard() { --t_depth; }
    SearchGuard(const SearchGuard&) = delete;
    SearchGuard& operator=(const SearchGuard&) = delete;
    bool Ok() const { return t_depth <= kMaxDepth; }

private:
    static thread_local int t_depth;
};

}  // namespace kt::lab
