#pragma once
// Fills the state pictures of a bitmap button at run time, from bitmap files or resources. The
// operator panels call these whenever a key or lamp changes its picture pair. Each operation
// returns 1 on success, 0 on failure; a pair stops at its first failure (state A may then be
// replaced while state B is not). States are 1 normal, 2 selected, 3 focused, 4 disabled.
#include <string>

class CBitmapButton;

class CDynamicBitmapButton {
public:
    // "<program folder>/<folder>/<name>.bmp" for both names; sizes the button to its picture.
    static int SetBitmapsFromFolder(CBitmapButton* target, const std::string& nameA, const std::string& nameB,
                                    const std::string& folder, int stateA, int stateB);
    // "<folder>/<name>.bmp" into states 1 and 2; sizes the button to its picture.
    static int SetBitmapsFromAppDir(CBitmapButton* target, const std::string& nameA, const std::string& nameB,
                                    const std::string& folder);
    // Two files into two states; repaints, no resizing.
    static int SetBitmaps(CBitmapButton* target, const std::string& pathA, const std::string& pathB, int stateA,
                          int stateB);
    // Two bitmap resources into two states; nothing is repainted.
    static int LoadBitmapPair(CBitmapButton* target, int idA, int idB, int stateA, int stateB);

private:
    explicit CDynamicBitmapButton(CBitmapButton* target) : m_target(target) {}
    bool LoadStateFromFile(const std::string& path, int state);
    bool LoadStateFromResource(int id, int state);
    bool LoadFilePair(const std::string& pathA, const std::string& pathB, int stateA, int stateB);

    CBitmapButton* m_target;
};
