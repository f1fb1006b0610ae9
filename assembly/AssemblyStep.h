#pragma once
// One step of a model's step animation: the items moved in it, the parts that appear and vanish
// at its start, how many frames it lasts and its text.
#include <string>
#include <vector>

namespace KAM {

class AssemblyObject;
class ModelPart;

class AssemblyStep {
public:
    AssemblyStep(std::vector<ModelPart*> showParts, std::vector<ModelPart*> hideParts, std::vector<AssemblyObject*> objects,
                 int frameCount, std::string text);
    virtual ~AssemblyStep();

    const std::vector<ModelPart*>& GetShowParts() const { return m_showParts; }
    const std::vector<ModelPart*>& GetHideParts() const { return m_hideParts; }
    const std::vector<AssemblyObject*>& GetObjects() const { return m_objects; }
    // Takes out every moved item for which drop answers true (items that are deleted).
    template <typename Pred>
    void DropObjects(Pred drop) { std::erase_if(m_objects, drop); }
    int GetFrameCount() const { return m_frameCount; }
    const std::string& GetText() const { return m_text; }
    // Its number and language section, kept for a language switch.
    int GetNumber() const { return m_number; }
    const std::string& GetTextSection() const { return m_textSection; }
    void SetTextSource(int number, std::string section) {
        m_number = number;
        m_textSection = std::move(section);
    }
    void SetText(std::string text) { m_text = std::move(text); }

private:
    std::vector<ModelPart*> m_showParts;     // not owned
    std::vector<ModelPart*> m_hideParts;     // not owned
    std::vector<AssemblyObject*> m_objects;  // not owned
    int m_frameCount;
    std::string m_text;
    int m_number = 0;
    std::string m_textSection;
};

}  // namespace KAM
