// The step file "step.ini": the steps of the model's step animation, each with the items it
// moves, the parts it shows and hides, its frames and its text. It fails as a whole: the message
// is sent and no step stays.
#include "assembly/AssemblyModel.h"

#include "assembly/AssemblyMsgSink.h"
#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/EntryValues.h"
#include "assembly/ModelPart.h"
#include "platform/TextFormat.h"

#include <map>

namespace KAM {
namespace {

constexpr int kDefaultFrames = 5;
constexpr int kMaxFrames = 100;

bool IsFrameCount(int frames) { return frames >= 1 && frames <= kMaxFrames; }

}  // namespace

// Steps are gathered in a local list and handed to m_steps after the last one has resolved, so an
// unknown id in step 4 does not leave steps 1 to 3 behind. The steps hold bare pointers to items
// owned by m_parts and m_components, which therefore have to be loaded before them and outlive
// them.
void AssemblyModel::LoadSteps(const std::string& modelName) {
    CIniFile ini(LabPath({modelName, "step.ini"}));
    if (!ini.ReadFile()) {
        SendAssemblyTip(DocTextAsStored("TIP6"));
        return;
    }
    // Exact ids; a part wins over a component of the same id.
    std::map<std::string, AssemblyObject*, std::less<>> table;
    // emplace keeps an entry that exists, so the parts must go in before the components.
    for (const auto& p : m_parts) table.emplace(p->GetId(), p.get());
    for (const auto& c : m_components) table.emplace(c->GetId(), c.get());

    int defaultFrames = kDefaultFrames;
    // A missing general count means 5 frames, and one outside 1 to 100 ends the loading. A step's
    // own bad count is treated more mildly: with 20 as the general value, a step asking for 0 gets
    // 20.
    if (!ini.GetValue("GENERAL", "FRAMENUM").empty()) {
        defaultFrames = ReadInt(ini, "GENERAL", "FRAMENUM");
        if (!IsFrameCount(defaultFrames)) {
            SendAssemblyTip(DocText("TIP40"));
            ClearSteps();
            return;
        }
    }
    const int count = ReadCount(ini, "GENERAL", "STEPNUM");
    std::vector<std::unique_ptr<AssemblyStep>> steps;
    for (int k = 1; k <= count; ++k) {
        const std::string section = "STEP" + std::to_string(k);
        int frames = defaultFrames;
        if (!ini.GetValue(section, "FRAMENUM").empty()) {
            const int own = ReadInt(ini, section, "FRAMENUM");
            if (IsFrameCount(own)) frames = own;
        }
        std::vector<AssemblyObject*> moved;
        std::vector<ModelPart*> lists[2];
        const char* const listKeys[2] = {"SHOW", "HIDE"};
        bool resolved = true;
        auto resolve = [&](const std::string& id) -> AssemblyObject* {
            const auto it = table.find(id);
            if (it != table.end()) return it->second;
            SendAssemblyError(kt::FormatText(DocText("TIP41"), {id, section}));
            resolved = false;
            return nullptr;
        };
        // The break leaves resolved false, which keeps the show and hide lists from being read; a
        // bad step is reported with one message.
        for (const std::string& id : SplitIdList(ini.GetValue(section, "PARTS"))) {
            AssemblyObject* item = resolve(id);
            if (!item) break;
            moved.push_back(item);
        }
        for (int l = 0; l < 2 && resolved; ++l) {
            for (const std::string& id : SplitIdList(ini.GetValue(section, listKeys[l]))) {
                AssemblyObject* item = resolve(id);
                if (!item) break;
                // A component in the show or hide list is replaced by its parts. Among the moved
                // items it stays whole, because its parts then follow its own explode vector.
                if (item->GetType() == AssemblyObject::kComponent) {
                    const auto& parts = static_cast<Component*>(item)->GetParts();
                    lists[l].insert(lists[l].end(), parts.begin(), parts.end());
                } else {
                    lists[l].push_back(static_cast<ModelPart*>(item));
                }
            }
        }
        if (!resolved) {
            ClearSteps();
            return;
        }
        const std::string textSection = UpperName(modelName) + "_" + section;
        steps.push_back(std::make_unique<AssemblyStep>(std::move(lists[0]), std::move(lists[1]), std::move(moved), frames,
                                                       StepText(k, textSection)));
        steps.back()->SetTextSource(k, textSection);
    }
    for (auto& step : steps) m_steps.push_back(std::move(step));
}

}  // namespace KAM
