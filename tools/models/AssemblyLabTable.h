#pragma once
// The tables of the assembly lab's models and libraries below the shared data folder's "model":
// the STEP files (recipes as in ModelTable.h), the part library files and indexes, the tool
// library, and per model its parts, components and steps. Keys are written as "KEY=value" texts
// joined by "|"; the writer numbers the sections and counts them.
#include <string>
#include <vector>

struct LabShape {
    const char* path;    // below "model", e.g. "screw/baseplate.stp"
    const char* recipe;  // one solid
};

// A class of a library file or index with its items; the items' sections are the class's NAME
// and their number.
struct LabClass {
    const char* keys;
    std::vector<const char*> items;
};

struct LabIndex {
    const char* path;  // below "model", e.g. "comm/comm.ini"
    std::vector<LabClass> classes;
};

// A class of the tool index: tool models "CLASS<n>_MODEL<j>" and tool entries "<NAME><j>", as
// many of each.
struct LabToolClass {
    const char* name;
    const char* dir;
    std::vector<const char*> models;
    std::vector<const char*> entries;
};

struct LabPart {
    const char* id;
    const char* ref;
    const char* place;  // the entries of both MODELTRANS and REFTRANS, "|" between them
    const char* explode;
    const char* tools;
    const char* dependency;
    const char* refDependency;
};

struct LabComponent {
    const char* id;
    const char* parts;  // ids separated by spaces
    const char* ref;
    const char* explode;
    const char* dependency;
};

struct LabStep {
    const char* parts;
    const char* show;
    const char* hide;
    int frames;  // 0: the model's default
};

struct LabModel {
    const char* name;  // the model folder
    int frames;        // FRAMENUM of the step file
    std::vector<LabPart> parts;
    std::vector<LabComponent> components;
    std::vector<LabStep> steps;
};

struct AssemblyLab {
    std::vector<LabShape> shapes;
    std::vector<LabIndex> indexes;  // the models' library files, comm.ini and stdandard.ini
    std::vector<LabToolClass> tools;
    std::vector<LabModel> models;
};

const AssemblyLab& AssemblyLabTables();

// The non-empty parts of a joined text, and the value of "KEY=value" in a "|"-joined one.
std::vector<std::string> SplitLabText(const std::string& text, char separator);
std::string LabValue(const std::string& joined, const std::string& key);

// Writes every file of the tables below the "model" folder given; throws on the first failure.
void WriteAssemblyLab(const std::string& modelFolder);
