#pragma once
// The values of the assembly lab's INI files (library, index, tool, model and step files) and the
// lab's language texts. Section and key names are exact; keywords and ids compare without regard
// to the case of ASCII letters. A count, an integer or a list that is absent reads as 0 or empty.
// An entry that is there but cannot be read (a transform, a vector or a colour with too few
// numbers, a turn about no direction) is rejected with one error message naming the file, the
// section and the key; the caller goes on as if the entry were absent.
#include <gp_Trsf.hxx>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class CIniFile;

namespace KAM {

bool SameId(std::string_view a, std::string_view b);
// ASCII letters in capitals; the bytes of double-byte characters stay as they are.
std::string UpperName(std::string_view text);

// The value as a decimal integer (its leading digits); 0 when absent or empty.
int ReadInt(CIniFile& ini, const std::string& section, const std::string& key);
// A number of numbered sections: negative reads as 0, and no count exceeds the file's sections
// (each numbered entry needs a section of its own).
int ReadCount(CIniFile& ini, const std::string& section, const std::string& key);

// A path below "model" of the shared data folder of the global settings; empty when there is no
// data folder, so that nothing is read from wherever the program runs.
std::string LabPath(std::initializer_list<std::string_view> parts);
// True for an existing file (not a folder); the name may differ in case from the one on disk.
bool FileExists(const std::string& path);
// Reads the file again from disk into a reader emptied first; false when it cannot be read.
bool ReadAgain(CIniFile& ini);

// Items separated by runs of spaces (only the space separates; a tab belongs to an item).
std::vector<std::string> SplitIdList(std::string_view value);

// The entries prefix1, prefix2, ... up to the first empty one, composed so that the first acts
// first (T_k x ... x T_1). TRANS and ROT always, SCALE where allowed; a value beginning with no
// known word adds nothing, an unreadable one is rejected; the list goes on after either.
gp_Trsf ReadTransformList(CIniFile& ini, const std::string& section, const std::string& prefix, bool allowScale);

// Three numbers "x y z" and a colour "red green blue" (the low byte of each, as 0x00BBGGRR).
// False when the value is empty or rejected; the output is then untouched.
bool ReadVector(CIniFile& ini, const std::string& section, const std::string& key, double out[3]);
bool ReadColour(CIniFile& ini, const std::string& section, const std::string& key, unsigned& colour);

// The error message for an entry that cannot be read.
void RejectEntry(const CIniFile& ini, const std::string& section, const std::string& key);

// Texts of section "AssemblyDoc" of the program's language file: with "\n" marks as line breaks,
// and as stored.
std::string DocText(const std::string& key);
std::string DocTextAsStored(const std::string& key);
// A text of the model and library language file, as stored.
std::string ModelText(const std::string& section, const std::string& key);
// A library part's name and tip from its language sections: the first section with a name gives
// both, else the last one; an empty tip becomes the name.
void LibraryTexts(const std::vector<std::string>& sections, std::string& name, std::string& tip);
// A part's texts: name and tip come in as its library part's; an id such as BOLT*2 adds "_" and
// its instance suffix to the name; a non-empty text of the part's own section replaces either.
void PartTexts(std::string_view id, const std::string& section, std::string& name, std::string& tip);
// A step's text: "Step %d " with its number, or the name of its section.
std::string StepText(int number, const std::string& section);
// "ERR1" of the section ("AssemblyObject", "ModelPart", "ToolObject") with its two texts.
std::string ShapeErrorText(const std::string& section, std::string_view first, std::string_view second);

}  // namespace KAM
