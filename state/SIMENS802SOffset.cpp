#include "state/SIMENS802SOffset.h"

namespace {
constexpr size_t kNone = ~size_t(0);
}

CSIMENS802SOffset::CSIMENS802SOffset() {
    for (int i = 0; i < kTools; ++i) {
        m_image.Set<int32_t>(kNumbersAt + 4 * size_t(i), -1);
        m_image.Set<int32_t>(kValueAAt + 4 * size_t(i), 100);
        m_image.Set<int32_t>(kValueBAt + 4 * size_t(i), 1);
    }
}

int CSIMENS802SOffset::GetToolNumber(int entry) const {
    return entry >= 0 && entry < kTools ? m_image.Get<int32_t>(kNumbersAt + 4 * size_t(entry)) : -1;
}

void CSIMENS802SOffset::SetToolNumber(int entry, int number) {
    if (entry >= 0 && entry < kTools) m_image.Set<int32_t>(kNumbersAt + 4 * size_t(entry), number);
}

size_t CSIMENS802SOffset::PartOffset(int entry, int edge, Value value, int part) {
    if (entry < 0 || entry >= kTools || edge < 1 || edge > kEdges || part < 0 || part > 1) return kNone;
    size_t record = size_t(entry) * kEdges + size_t(edge - 1);
    if (value == RADIUS) return kRadiiAt + (record * 2 + size_t(part)) * 8;
    if (value < LENGTH1 || value > LENGTH3) return kNone;
    return kLengthsAt + (record * 6 + size_t(value) * 2 + size_t(part)) * 8;
}

double CSIMENS802SOffset::GetPart(int entry, int edge, Value value, int part) const {
    size_t at = PartOffset(entry, edge, value, part);
    return at == kNone ? 0.0 : m_image.Get<double>(at);
}

void CSIMENS802SOffset::SetPart(int entry, int edge, Value value, int part, double v) {
    size_t at = PartOffset(entry, edge, value, part);
    if (at != kNone) m_image.Set<double>(at, v);
}

int CSIMENS802SOffset::FindEntry(int tool) const {
    if (tool < 0) return -1;
    for (int i = 0; i < kTools; ++i)
        if (GetToolNumber(i) == tool) return i;
    return -1;
}

bool CSIMENS802SOffset::Lookup(int tool, int edge, Value value, double& out) const {
    out = 0.0;
    int entry = FindEntry(tool);
    if (entry < 0) return false;
    out = GetPart(entry, edge, value, 0) + GetPart(entry, edge, value, 1);
    return true;
}

double CSIMENS802SOffset::GetGlobalOffset(int axis) const {
    return axis >= 0 && axis < 3 ? m_image.Get<double>(kGlobalAt + 8 * size_t(axis)) : 0.0;
}

void CSIMENS802SOffset::SetGlobalOffset(int axis, double v) {
    if (axis >= 0 && axis < 3) m_image.Set<double>(kGlobalAt + 8 * size_t(axis), v);
}

void CSIMENS802SOffset::Sanitize() {
    int count = GetToolCount();
    if (count < 0) SetToolCount(0);
    if (count > kTools) SetToolCount(kTools);
}
