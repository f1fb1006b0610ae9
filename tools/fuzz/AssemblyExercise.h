#pragma once
// Works through an assembly loaded into the model view's document as a student might, in every
// order: ticks every part both ways, chooses every connection menu entry, removes every picked
// part. After every step the free connector counts the bar would show must have moved exactly as
// the connectors not in place did, and every claimed part must be shown exactly while placed;
// anything else aborts.
#include "models3d/ConnectionCountBar.h"
#include "models3d/MacViewDoc.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

class FuzzCountBar : public CConnectionCountBar {
public:
    void AdjustConnectionCount(const std::string& id, int delta) override { free[Key(id)] += delta; }
    static std::string Key(std::string id) {
        for (char& c : id) c = char(std::toupper(static_cast<unsigned char>(c)));
        return id;
    }
    std::map<std::string, int> free;
};

// Connectors that are no element of any part, not in place, by kind.
inline std::map<std::string, int> FreeConnectors(CMacViewDoc& doc) {
    std::set<const ModelPart*> elements, connectors;
    for (const auto& part : doc.GetAssemblyParts())
        for (const auto& element : part->GetElements()) {
            elements.insert(element->GetElement());
            connectors.insert(element->GetConnectors().begin(), element->GetConnectors().end());
        }
    std::map<std::string, int> free;
    for (const ModelPart* c : connectors)
        if (!elements.count(c) && !c->m_placed) ++free[FuzzCountBar::Key(c->GetGroup())];
    for (const ModelPart& part : doc.GetParts())
        if (part.m_owned && part.HasShape() && (part.m_placed != 0) != doc.GetInteractiveContext()->IsDisplayed(part.GetShape()))
            std::abort();
    return free;
}

inline void ExpectFree(CMacViewDoc& doc, FuzzCountBar& bar) {
    std::map<std::string, int> now = FreeConnectors(doc);
    for (auto& [kind, n] : bar.free)
        if (now[kind] != n) std::abort();
    for (auto& [kind, n] : now)
        if (bar.free[kind] != n) std::abort();
}

inline void ExerciseAssembly(CMacViewDoc& doc) {
    FuzzCountBar bar;
    bar.free = FreeConnectors(doc);
    doc.SetConnectionCountBar(&bar);
    std::vector<std::string> ids, types;
    for (const auto& part : doc.GetAssemblyParts()) ids.push_back(part->GetID());
    for (const auto& type : doc.GetConnections()) types.push_back(type->GetID());
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < ids.size() && i < 32; ++i) {
            doc.CheckPartAction(ids[i], round == 0);
            doc.TickAssemblyPart(ids[i], round == 0);
            ExpectFree(doc, bar);
            for (size_t t = 0; t < types.size() && t < 8; ++t) {
                std::vector<std::string> texts;
                doc.BuildConnectionMenu(types[t], texts);
                if (texts.size() != doc.GetMenuItems().size()) std::abort();
                for (int entry = CMacViewDoc::kFirstMenuEntry; entry < CMacViewDoc::kFirstMenuEntry + int(texts.size()) + 1 && entry < 24; ++entry) {
                    int count = 0, fitting = 1, busy = 0;
                    if (doc.ApplyConnection(types[t], entry, count, fitting, busy)) {
                        if (count < 0) std::abort();
                        bar.free[FuzzCountBar::Key(types[t])] += fitting ? -count : count;
                    }
                    ExpectFree(doc, bar);
                }
            }
        }
        for (size_t i = 0; i < doc.GetParts().size() && i < 64; ++i) {
            doc.RemovePickedPart(doc.GetParts()[i].GetShape());
            ExpectFree(doc, bar);
        }
    }
    for (const auto& part : doc.GetAssemblyParts()) doc.SetAssemblyPartTransparency(1, part.get());
    doc.SetAssembled(1, "ALL", 0);
    doc.SetAssembled(0, "all", 1);
    ExpectFree(doc, bar);
    doc.SetConnectionCountBar(nullptr);
}
