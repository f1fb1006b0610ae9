// Writes the assembly lab's folders below "model" from the tables: every STEP file, the library
// files and indexes, the tool index, and each model's model and step files, with CR LF line ends.
#include "AssemblyLabTable.h"
#include "RecipeShapes.h"

#include <TopoDS_Shape.hxx>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// An INI text built section by section.
class IniText {
public:
    // A blank line goes before each section except the first, which the empty text tells apart.
    void Section(const std::string& name) {
        if (!m_text.empty()) m_text += "\r\n";
        m_text += "[" + name + "]\r\n";
    }
    // An empty value leaves the whole key out, so callers can pass optional fields unchecked. A
    // zero still gets its line, since it arrives as the text "0".
    void Key(const std::string& key, const std::string& value) {
        if (!value.empty()) m_text += key + "=" + value + "\r\n";
    }
    // The items are whole "key=value" pairs already, so they bypass Key and its test for an empty
    // value.
    void Keys(const std::string& joined) {
        for (const std::string& pair : SplitLabText(joined, '|')) m_text += pair + "\r\n";
    }
    // Turns "A|B" with the prefix MODELTRANS into MODELTRANS1=A and MODELTRANS2=B. The number goes
    // up even for a value that Key leaves out, so the later ones keep their position.
    void Numbered(const std::string& prefix, const std::string& joined) {
        int n = 0;
        for (const std::string& value : SplitLabText(joined, '|')) Key(prefix + std::to_string(++n), value);
    }
    void Write(const fs::path& path) const {
        fs::create_directories(path.parent_path());
        // Binary mode keeps the CR LF pairs as they stand; text mode on Windows would put a second
        // CR before each LF.
        std::ofstream out(path, std::ios::binary);
        out << m_text;
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }

private:
    std::string m_text;
};


// Each class section is followed at once by the sections of its items. These are named after the
// class's NAME and counted from 1 again in each class, so two classes of one index need different
// names.
void WriteIndex(const LabIndex& index, const fs::path& root) {
    IniText ini;
    ini.Section("GENERAL");
    ini.Key("NUM", std::to_string(index.classes.size()));
    int c = 0;
    for (const LabClass& cls : index.classes) {
        ini.Section("CLASS" + std::to_string(++c));
        ini.Keys(cls.keys);
        ini.Key("NUM", std::to_string(cls.items.size()));
        const std::string prefix = LabValue(cls.keys, "NAME");
        // Without a NAME the item sections would be bare numbers. Nothing has been written yet at
        // this point, so an index already on disk stays as it was.
        if (prefix.empty()) throw std::runtime_error(std::string(index.path) + ": a class without NAME");
        int j = 0;
        for (const char* item : cls.items) {
            ini.Section(prefix + std::to_string(++j));
            ini.Keys(item);
        }
    }
    ini.Write(root / index.path);
}

void WriteTools(const std::vector<LabToolClass>& classes, const fs::path& root) {
    IniText ini;
    ini.Section("GENERAL");
    ini.Key("NUM", std::to_string(classes.size()));
    int c = 0;
    for (const LabToolClass& cls : classes) {
        // NUM is written once, from the models, and model j and entry j form a pair, so both lists
        // must have the same length.
        if (cls.models.size() != cls.entries.size()) throw std::runtime_error(std::string(cls.name) + ": models and entries differ in number");
        const std::string section = "CLASS" + std::to_string(++c);
        ini.Section(section);
        ini.Key("NAME", cls.name);
        ini.Key("NUM", std::to_string(cls.models.size()));
        ini.Key("DIR", cls.dir);
        for (size_t j = 0; j < cls.models.size(); ++j) {
            ini.Section(section + "_MODEL" + std::to_string(j + 1));
            ini.Keys(cls.models[j]);
        }
        for (size_t j = 0; j < cls.entries.size(); ++j) {
            ini.Section(cls.name + std::to_string(j + 1));
            ini.Keys(cls.entries[j]);
        }
    }
    ini.Write(root / "tools" / "tools.ini");
}

void WriteModel(const LabModel& model, const fs::path& root) {
    IniText parts;
    parts.Section("GENERAL");
    parts.Key("NUMMODEL", std::to_string(model.parts.size()));
    parts.Key("COMPONENTNUM", std::to_string(model.components.size()));
    int n = 0;
    for (const LabPart& p : model.parts) {
        parts.Section("MODEL" + std::to_string(++n));
        parts.Key("ID", p.id);
        parts.Key("REF", p.ref);
        parts.Key("MODELEXPLOSE1", p.explode);
        parts.Numbered("MODELTRANS", p.place);
        // The same placement goes out under both names, so MODELTRANS and REFTRANS cannot drift
        // apart.
        parts.Numbered("REFTRANS", p.place);
        parts.Key("TOOL", p.tools);
        parts.Key("DEPENDENCY", p.dependency);
        parts.Key("REFDEPENDENCY", p.refDependency);
    }
    // Components are counted on their own, from COMP1.
    n = 0;
    for (const LabComponent& c : model.components) {
        parts.Section("COMP" + std::to_string(++n));
        parts.Key("ID", c.id);
        // Members are separated by blanks here, not by "|". PARTNUM comes from the split list and
        // so agrees with the PART keys below.
        const std::vector<std::string> members = SplitLabText(c.parts, ' ');
        parts.Key("PARTNUM", std::to_string(members.size()));
        for (size_t j = 0; j < members.size(); ++j) parts.Key("PART" + std::to_string(j + 1), members[j]);
        parts.Key("REF", c.ref);
        parts.Key("MODELEXPLOSE1", c.explode);
        parts.Key("DEPENDENCY", c.dependency);
    }
    parts.Write(root / model.name / "model.ini");

    IniText steps;
    steps.Section("GENERAL");
    steps.Key("STEPNUM", std::to_string(model.steps.size()));
    steps.Key("FRAMENUM", std::to_string(model.frames));
    n = 0;
    for (const LabStep& s : model.steps) {
        steps.Section("STEP" + std::to_string(++n));
        steps.Key("PARTS", s.parts);
        steps.Key("SHOW", s.show);
        steps.Key("HIDE", s.hide);
        // Zero means that the step has no frame number of its own; the key is then left out and
        // only the one under GENERAL remains.
        if (s.frames) steps.Key("FRAMENUM", std::to_string(s.frames));
    }
    steps.Write(root / model.name / "step.ini");
}

}  // namespace

// Runs through the tables in one pass and stops at the first exception; files written before it
// stay on disk.
void WriteAssemblyLab(const std::string& modelFolder) {
    const fs::path root(modelFolder);
    const AssemblyLab& lab = AssemblyLabTables();
    std::set<std::string> written;
    for (const LabShape& shape : lab.shapes) {
        // Checked before the solid is built, because a second shape with the same path would
        // silently replace the first one's file.
        if (!written.insert(shape.path).second) throw std::runtime_error(std::string(shape.path) + " is made twice");
        const fs::path path = root / shape.path;
        fs::create_directories(path.parent_path());
        WriteRecipeStep(BuildRecipe(shape.recipe), path.string());
    }
    for (const LabIndex& index : lab.indexes) WriteIndex(index, root);
    WriteTools(lab.tools, root);
    for (const LabModel& model : lab.models) WriteModel(model, root);
    std::printf("%-22s %3zu STEP files, %zu models\n", "assembly lab", lab.shapes.size(), lab.models.size());
}
