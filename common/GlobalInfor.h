#pragma once
// The global display settings (view and message colours, assembly-lab options) kept in the
// program folder's "config.ini", section "GENERAL", and the INI objects of the mechanical model
// catalogue. The settings are read when the object is built and written when it is destroyed.
//
// Getters with a "defaults" flag return the construction values when the flag is non-zero.
// Colours are 0x00BBGGRR.
#include "common/IniFile.h"

#include <string>

class CGlobalInfor {
public:
    // Reads "<program folder>/config.ini". dataFolder: the shared data folder of the catalogues and
    // the language list; empty: the folder "common" beside the program folder (or one level up).
    explicit CGlobalInfor(std::string dataFolder = {});
    virtual ~CGlobalInfor();
    CGlobalInfor(const CGlobalInfor&) = delete;
    CGlobalInfor& operator=(const CGlobalInfor&) = delete;

    enum ViewPair : int { PAIR_BACKGROUND = 0, PAIR_VIEW1 = 1, PAIR_VIEW2 = 2 };
    void SetViewColors(unsigned top, unsigned bottom, int pair);
    void GetViewColors(unsigned& top, unsigned& bottom, int defaults, int pair) const;

    void SetAssemblySpeeds(int partAsm, int partDisasm, int compAsm, int compDisasm);
    void GetAssemblySpeeds(int& partAsm, int& partDisasm, int& compAsm, int& compDisasm, int defaults) const;

    void SetMessageColors(unsigned normal, unsigned warning, unsigned error);
    void GetMessageColors(unsigned& normal, unsigned& warning, unsigned& error, int defaults) const;

    void SetInitOptions(int loadModel, int showTips);
    void GetInitOptions(int& loadModel, int& showTips, int defaults) const;

    void SetAnimInAssembly(int on) { m_animInAssembly = on; }
    int GetAnimInAssembly(int defaults) const { return defaults ? 1 : m_animInAssembly; }
    void SetShowToolInAssembly(int on) { m_showToolInAssembly = on; }
    int GetShowToolInAssembly(int defaults) const { return defaults ? 1 : m_showToolInAssembly; }

    // Assembly-lab state values; only kept here.
    void SetManualMode(int v) { m_manualMode = v; }
    int GetManualMode() const { return m_manualMode; }
    void SetAssemblyState2(int v) { m_assemblyState2 = v; }
    int GetAssemblyState2() const { return m_assemblyState2; }
    void SetAssemblyState3(int v) { m_assemblyState3 = v; }
    int GetAssemblyState3() const { return m_assemblyState3; }

    // The assembly lab's run-time flags, kept in memory only: the step animation instead of the
    // exercise, and the exercise taking the assembly apart. The fit flag of the step animation
    // (refit the view at each step) has no command that sets it.
    void SetDemoMode(int on) { m_demoMode = on; }
    int IsDemoMode() const { return m_demoMode; }
    void SetDisassemblyMode(int on) { m_disassemblyMode = on; }
    int IsDisassemblyMode() const { return m_disassemblyMode; }
    int GetAnimFit() const { return m_animFit; }

    void SetModelName(std::string name) { m_modelName = std::move(name); }
    std::string GetModelName() const { return m_modelName; }

    // Reads the model's library and description (false when either is missing) and the shared
    // catalogues (whose absence is ignored). Content merges into what an earlier model loaded.
    bool LoadModelCatalogue(const std::string& modelName);
    // Catalogue entries of that name among the models or the components ("NAME*n" IDs count each).
    int CountModelEntries(const std::string& name, bool component);

    CIniFile& ToolCatalogue() { return m_tools; }
    CIniFile& CommonPartCatalogue() { return m_commonParts; }
    CIniFile& StandardPartCatalogue() { return m_standardParts; }
    CIniFile& ModelLibrary() { return m_modelLibrary; }
    CIniFile& ModelDescription() { return m_modelDescription; }

    const std::string& GetDataFolder() const { return m_dataFolder; }

private:
    void Load();
    void Save();
    int ValidLanguageIndex(int index) const;

    unsigned m_view1Top, m_view1Bottom, m_view2Top, m_view2Bottom, m_bgTop, m_bgBottom;
    unsigned m_msgNormal, m_msgWarning, m_msgError;
    int m_partAsm = 1, m_partDisasm = 1, m_compAsm = 1, m_compDisasm = 1;
    int m_initLoadModel = 1, m_showTip = 1;
    int m_manualMode = 0, m_assemblyState2 = 0;
    int m_animInAssembly = 1, m_showToolInAssembly = 1;
    int m_assemblyState3 = 0;
    int m_demoMode = 0, m_disassemblyMode = 0, m_animFit = 0;
    CIniFile m_tools, m_commonParts, m_standardParts, m_modelLibrary, m_modelDescription;
    std::string m_modelName;
    std::string m_dataFolder;
};

// The program's instance: the first one built, until it is destroyed.
extern CGlobalInfor* g_pGlobalInfor;

// The shared data folder for a program folder: "common" in its parent, or "common" in its
// grandparent when that exists; empty when neither exists.
std::string DefaultDataFolder(const std::string& programFolder);
