// The cabinet plate's graph and its LAYOUT section.
#include "lab/core/MachineBoxLayout.h"

#include "common/IniFile.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace {

constexpr int kMaxEntries = 100000;  // more blocks, ducts or areas than this: a damaged section

std::string Numbered(const char* prefix, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", prefix, n);
    return text;
}

// Reads `count` numbers separated by blanks. Numbers that are missing, do not parse or are not
// finite read as 0; the result says whether all of them were read.
bool ReadNumbers(const std::string& text, double* values, int count) {
    size_t pos = 0;
    bool all = true;
    for (int i = 0; i < count; ++i) {
        while (pos < text.size() && kt::IsSpace(text[pos])) ++pos;
        double value = 0.0;
        size_t used = kt::ParseDoublePrefix(std::string_view(text).substr(pos), value);
        if (used == 0 || !std::isfinite(value)) {
            value = 0.0;
            all = false;
        }
        values[i] = value;
        pos += used;
    }
    return all;
}

// The blank-separated integers of an area's duct list: text that is not a number gives 0.
std::vector<int> SplitIntegers(const std::string& value) {
    std::vector<int> numbers;
    std::string rest = value;
    if (rest.empty()) return numbers;
    while (true) {
        size_t blank = rest.find(' ');
        if (blank == std::string::npos) {
            numbers.push_back(kt::AtoI(rest));
            break;
        }
        numbers.push_back(kt::AtoI(rest.substr(0, blank)));
        rest.erase(0, blank + 1);
        size_t start = rest.find_first_not_of(' ');
        rest.erase(0, start == std::string::npos ? rest.size() : start);
    }
    return numbers;
}

}  // namespace

void CMachineBoxLayout::Clear() {
    m_activeContainer = nullptr;
    m_containers.clear();
    m_edges.clear();
    m_nodes.clear();
}

void CMachineBoxLayout::LoadLayout(CIniFile& file) {
    Clear();
    const std::string section = "LAYOUT";
    int nodeCount = std::min(file.GetValueI(section, "PTNUM"), kMaxEntries);
    for (int n = 1; n <= nodeCount; ++n) {
        double v[4];
        // A block keeps its number even when its line is damaged (it reads as zeros), so that the
        // ducts name the blocks the file meant.
        ReadNumbers(file.GetValue(section, Numbered("PT", n)), v, 4);
        auto half = [](double d) { return static_cast<int>(std::clamp(std::trunc(d), -1e9, 1e9)); };
        m_nodes.push_back(std::make_unique<CEDeviceBoxLayoutNode>(ThreeDPt1{v[0], v[1], 0.0}, half(v[2]), half(v[3]),
                                                                 static_cast<int>(m_nodes.size()) + 1));
    }
    int edgeCount = std::min(file.GetValueI(section, "LNNUM"), kMaxEntries);
    const int nodes = static_cast<int>(m_nodes.size());
    for (int n = 1; n <= edgeCount; ++n) {
        double v[2];
        if (!ReadNumbers(file.GetValue(section, Numbered("LN", n)), v, 2)) continue;
        if (v[0] < 1 || v[0] > nodes || v[1] < 1 || v[1] > nodes) continue;
        CEDeviceBoxLayoutNode* a = m_nodes[static_cast<size_t>(v[0]) - 1].get();
        CEDeviceBoxLayoutNode* b = m_nodes[static_cast<size_t>(v[1]) - 1].get();
        auto edge = std::make_unique<CEDeviceBoxLayoutEdge>(a, b, n);
        a->AttachEdge(edge.get());
        b->AttachEdge(edge.get());
        m_edges.push_back(std::move(edge));
    }
    int areaCount = std::min(file.GetValueI(section, "FENUM"), kMaxEntries);
    for (int n = 1; n <= areaCount; ++n) {
        std::vector<int> ids = SplitIntegers(file.GetValue(section, Numbered("FE", n)));
        if (ids.size() < 3) continue;
        auto container = std::make_unique<CMachineBoxLayoutContainer>();
        for (int id : ids) {
            // Any number that names a duct counts, also above the count of ducts: lines skipped
            // above leave gaps in the numbers, and the area must keep its ducts all the same.
            if (CEDeviceBoxLayoutEdge* edge = FindEdge(id)) container->AddEdge(edge);
        }
        container->BuildOutline();
        m_containers.push_back(std::move(container));
    }
    ComputeBounds();
}

void CMachineBoxLayout::SaveLayout(CIniFile& file) const {
    const std::string section = "LAYOUT";
    auto fixed = [](double v) { return kt::FormatFixed(v, 6); };
    file.SetValueI(section, "PTNUM", static_cast<int>(m_nodes.size()));
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const CEDeviceBoxLayoutNode& node = *m_nodes[i];
        file.SetValue(section, Numbered("PT", static_cast<int>(i) + 1),
                      fixed(node.GetCentre().x) + " " + fixed(node.GetCentre().y) + " " + fixed(node.GetHalfWidth()) +
                          " " + fixed(node.GetHalfHeight()));
    }
    // Ducts are written as 1..m; the areas' lists must name them by those numbers, not by the ids
    // they had when loaded (skipped lines leave gaps in those).
    std::unordered_map<const CEDeviceBoxLayoutEdge*, int> number;
    file.SetValueI(section, "LNNUM", static_cast<int>(m_edges.size()));
    for (size_t i = 0; i < m_edges.size(); ++i) {
        const CEDeviceBoxLayoutEdge& edge = *m_edges[i];
        number[&edge] = static_cast<int>(i) + 1;
        file.SetValue(section, Numbered("LN", static_cast<int>(i) + 1),
                      std::to_string(edge.GetFirst()->GetId()) + " " + std::to_string(edge.GetSecond()->GetId()));
    }
    file.SetValueI(section, "FENUM", static_cast<int>(m_containers.size()));
    for (size_t i = 0; i < m_containers.size(); ++i) {
        std::string list;
        int count = 0, last = 0;
        for (const CEDeviceBoxLayoutEdge* edge : m_containers[i]->GetEdges()) {
            if (!list.empty()) list += ' ';
            last = number[edge];
            list += std::to_string(last);
            ++count;
        }
        // A list of fewer than three numbers makes no area at the next load; an area kept with
        // fewer ducts (repeats and missing ducts dropped) repeats its last one, or names duct 0,
        // which the load drops again.
        for (; count < 3; ++count) list += (list.empty() ? "" : " ") + std::to_string(last);
        file.SetValue(section, Numbered("FE", static_cast<int>(i) + 1), list);
    }
}

CEDeviceBoxLayoutNode* CMachineBoxLayout::FindNode(int id) const {
    for (const auto& node : m_nodes)
        if (node->GetId() == id) return node.get();
    return nullptr;
}

CEDeviceBoxLayoutEdge* CMachineBoxLayout::FindEdge(int id) const {
    for (const auto& edge : m_edges)
        if (edge->GetId() == id) return edge.get();
    return nullptr;
}

CEDeviceBoxLayoutEdge* CMachineBoxLayout::FindEdgeBetween(int idA, int idB) const {
    for (const auto& edge : m_edges) {
        int a = edge->GetFirst()->GetId(), b = edge->GetSecond()->GetId();
        if ((a == idA && b == idB) || (a == idB && b == idA)) return edge.get();
    }
    return nullptr;
}

void CMachineBoxLayout::ComputeBounds() {
    m_frameEdgeIds.clear();
    m_left = m_bottom = 99999999.0;
    m_right = m_top = -99999999.0;
    for (const auto& edge : m_edges) {
        LayoutRect r = edge->GetRect();
        m_left = std::min({m_left, r.x0, r.x1});
        m_right = std::max({m_right, r.x0, r.x1});
        m_bottom = std::min({m_bottom, r.y0, r.y1});
        m_top = std::max({m_top, r.y0, r.y1});
    }
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.001; };
    for (const auto& edge : m_edges) {
        LayoutRect r = edge->GetRect();
        if (near(r.x0, m_left) || near(r.x1, m_left) || near(r.x0, m_right) || near(r.x1, m_right) ||
            near(r.y0, m_top) || near(r.y1, m_top) || near(r.y0, m_bottom) || near(r.y1, m_bottom))
            m_frameEdgeIds.push_back(edge->GetId());
    }
}
