#pragma once
// Device data held in memory: a parameter table and the GENERAL keys in a map. For the grid's
// tests and fuzzing, and wherever a page set is tried without the controller's device file.
#include "controllers/fanuc0i/grid/ParamGrid.h"

#include <map>
#include <string>
#include <vector>

namespace fanuc0i {

class CMemoryParamData : public IParamData {
public:
    void Add(int number, int kind, int count, int bits, int type) {
        tag_paramInfo info;
        info.number = number;
        info.layout = {kind, count, bits};
        info.dataType = type;
        infos.push_back(info);
    }
    bool Ready() const override { return ready; }
    int IndexOf(int number) const override {
        for (size_t i = 0; i < infos.size(); ++i)
            if (infos[i].number == number) return int(i);
        return -1;
    }
    const tag_paramInfo& Info(int index) const override { return infos[size_t(index)]; }
    std::string Get(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    void Set(const std::string& key, const std::string& value) override { values[key] = value; }

    bool ready = true;
    std::vector<tag_paramInfo> infos;
    std::map<std::string, std::string> values;
};

}  // namespace fanuc0i
