/*
 * Keeps the user's colours, assembly speeds, start options and language between runs, and opens
 * the ini files that describe a model. Construction loads the settings from config.ini in the
 * program folder and destruction writes them back; the setters change memory only. The language is
 * not a member but the global g_LanguageIndex, which loading sets and saving reads. The program
 * folder must therefore be set before the object is made, and the data folder must be known before
 * loading, since the language is checked against a list there.
 */
#include "common/GlobalInfor.h"

#include "common/AppGlobals.h"
#include "common/UILanguage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <strings.h>

CGlobalInfor* g_pGlobalInfor = nullptr;

namespace {

// Red sits in the lowest byte: Rgb(188, 220, 255) is 0xFFDCBC. Hence kMsgWarning is blue and
// kMsgError red.
constexpr unsigned Rgb(int r, int g, int b) { return unsigned(r) | unsigned(g) << 8 | unsigned(b) << 16; }

constexpr unsigned kView1Top = Rgb(188, 220, 255), kView1Bottom = Rgb(80, 112, 122);
constexpr unsigned kView2Top = Rgb(40, 56, 56), kView2Bottom = Rgb(124, 159, 159);
constexpr unsigned kBgTop = Rgb(32, 48, 64), kBgBottom = Rgb(180, 255, 255);
constexpr unsigned kMsgNormal = Rgb(0, 0, 0), kMsgWarning = Rgb(0, 0, 255), kMsgError = Rgb(255, 0, 0);

const char* const kSection = "GENERAL";

std::string ConfigPath() { return kt::JoinPath(GetAppDirectory(), "config.ini"); }

// A colour whose parts lie outside 0 to 255 is damaged: it keeps the construction value instead of
// wrapping into some other colour. A missing key reads as black.
unsigned ReadColour(CIniFile& ini, const char* key, unsigned fallback) {
    int parts[3] = {0, 0, 0};
    if (!ini.GetValue3I(kSection, key, parts)) return 0;
    for (int p : parts) {
        // Unchecked, a red of 256 would carry into the green byte: Rgb(256, 0, 0) is 0x100, a
        // green of 1.
        if (p < 0 || p > 255) return fallback;
    }
    return Rgb(parts[0], parts[1], parts[2]);
}

// A speed outside 0 to 10 is replaced by 1, not clamped: 12 gives 1, not 10.
int ReadSpeed(CIniFile& ini, const char* key) {
    int v = ini.GetValueI(kSection, key);
    return v >= 0 && v <= 10 ? v : 1;
}

}  // namespace

// For /opt/app/bin it looks for /opt/common first and then /opt/app/common, so the upper folder
// wins when both exist. Empty when neither does.
std::string DefaultDataFolder(const std::string& programFolder) {
    std::string parent = kt::ParentPath(programFolder);
    std::string upper = kt::JoinPath(kt::ParentPath(parent), "common");
    if (kt::IsDirectory(upper)) return upper;
    std::string beside = kt::JoinPath(parent, "common");
    return kt::IsDirectory(beside) ? beside : std::string();
}

CGlobalInfor::CGlobalInfor(std::string dataFolder)
    : m_view1Top(kView1Top), m_view1Bottom(kView1Bottom), m_view2Top(kView2Top), m_view2Bottom(kView2Bottom),
      m_bgTop(kBgTop), m_bgBottom(kBgBottom), m_msgNormal(kMsgNormal), m_msgWarning(kMsgWarning),
      m_msgError(kMsgError), m_dataFolder(dataFolder.empty() ? DefaultDataFolder(GetAppDirectory()) : std::move(dataFolder)) {
    // The first object made becomes the global one and later ones do not replace it; the
    // destructor clears the pointer only for that object.
    if (!g_pGlobalInfor) g_pGlobalInfor = this;
    Load();
}

CGlobalInfor::~CGlobalInfor() {
    Save();
    if (g_pGlobalInfor == this) g_pGlobalInfor = nullptr;
}

// An index the language list does not name would leave the program without texts; without a
// readable list every index 0 or above is taken as it is.
int CGlobalInfor::ValidLanguageIndex(int index) const {
    CIniFile list(kt::JoinPath(m_dataFolder, "lang", "lantool.ini"));
    if (m_dataFolder.empty() || !list.ReadFile()) return index;
    // The list counts from 1 and the index from 0: index 0 is named by NAME1, index 1 by NAME2.
    auto named = [&](int i) { return !list.GetValue("LANNUMS", kt::FormatText("NAME%d", {i + 1})).empty(); };
    if (index >= 0 && named(index)) return index;
    int system = GetUILanguageIndex();
    if (named(system)) return system;
    // Last resort when neither the wanted index nor the system's language is listed: English if
    // the list names it, otherwise 0.
    return named(1) ? 1 : 0;
}

void CGlobalInfor::Load() {
    CIniFile ini(ConfigPath());
    // Without a readable file the construction values stay and g_LanguageIndex is left as it was.
    if (!ini.ReadFile()) return;
    m_view1Top = ReadColour(ini, "EVIEWCOLORU", kView1Top);
    m_view1Bottom = ReadColour(ini, "EVIEWCOLORD", kView1Bottom);
    m_view2Top = ReadColour(ini, "FVIEWCOLORU", kView2Top);
    m_view2Bottom = ReadColour(ini, "FVIEWCOLORD", kView2Bottom);
    m_bgTop = ReadColour(ini, "BGCOLORUP", kBgTop);
    m_bgBottom = ReadColour(ini, "BGCOLORDOWN", kBgBottom);
    m_msgNormal = ReadColour(ini, "MSGNORMAL", kMsgNormal);
    // Save writes this key in the same spelling. Changed here alone, the key would be missing from
    // existing files and the colour would read as black.
    m_msgWarning = ReadColour(ini, "MSGWARING", kMsgWarning);
    m_msgError = ReadColour(ini, "MSGERROR", kMsgError);
    m_partAsm = ReadSpeed(ini, "PARTASM");
    m_partDisasm = ReadSpeed(ini, "PARTDISASM");
    m_compAsm = ReadSpeed(ini, "COMPASM");
    m_compDisasm = ReadSpeed(ini, "COMPDISASM");
    // This switch and the next take only positive values as on, the two after them any value but
    // zero: -1 turns the tips off but the assembly animation on.
    m_initLoadModel = ini.GetValueI(kSection, "INITLOADMODEL") > 0 ? 1 : 0;
    m_showTip = ini.GetValueI(kSection, "SHOWTIP") > 0 ? 1 : 0;
    m_animInAssembly = ini.GetValueI(kSection, "ANIMINASSEMBLY") != 0 ? 1 : 0;
    m_showToolInAssembly = ini.GetValueI(kSection, "SHOWTOOLINASSEMBLY") != 0 ? 1 : 0;
    int lang = ini.GetValueI(kSection, "LANG");
    // A negative LANG stands for the system's language. The checked index goes into the global, so
    // the next Save writes the replacement, not the value read here.
    g_LanguageIndex = ValidLanguageIndex(lang >= 0 ? lang : GetUILanguageIndex());
}

void CGlobalInfor::Save() {
    // The file is read before the values are set so that its other sections survive the rewrite.
    // If there is no file yet, the read fails, the path check finds nothing and a new file is
    // written.
    CIniFile ini(ConfigPath());
    // A file that is there but cannot be read is left alone: written over, it would lose every
    // other section it holds.
    if (!ini.ReadFile() && kt::PathExists(kt::ResolvePath(ConfigPath()))) return;
    const struct {
        const char* key;
        unsigned colour;
    } colours[] = {
        {"EVIEWCOLORU", m_view1Top}, {"EVIEWCOLORD", m_view1Bottom}, {"FVIEWCOLORU", m_view2Top},
        {"FVIEWCOLORD", m_view2Bottom}, {"BGCOLORUP", m_bgTop}, {"BGCOLORDOWN", m_bgBottom},
        {"MSGNORMAL", m_msgNormal}, {"MSGWARING", m_msgWarning}, {"MSGERROR", m_msgError},
    };
    for (const auto& c : colours) ini.SetValueRGB(kSection, c.key, c.colour, true);
    const struct {
        const char* key;
        int value;
    } ints[] = {
        {"PARTASM", m_partAsm}, {"PARTDISASM", m_partDisasm}, {"COMPASM", m_compAsm}, {"COMPDISASM", m_compDisasm},
        {"INITLOADMODEL", m_initLoadModel}, {"SHOWTIP", m_showTip}, {"ANIMINASSEMBLY", m_animInAssembly},
        {"SHOWTOOLINASSEMBLY", m_showToolInAssembly}, {"LANG", g_LanguageIndex},
    };
    for (const auto& i : ints) ini.SetValueI(kSection, i.key, i.value, true);
    ini.WriteFile();
}

// An unknown pair changes nothing.
void CGlobalInfor::SetViewColors(unsigned top, unsigned bottom, int pair) {
    switch (pair) {
    case PAIR_BACKGROUND: m_bgTop = top; m_bgBottom = bottom; break;
    case PAIR_VIEW1: m_view1Top = top; m_view1Bottom = bottom; break;
    case PAIR_VIEW2: m_view2Top = top; m_view2Bottom = bottom; break;
    default: break;
    }
}

// A nonzero defaults gives the construction colours without touching the stored ones. For an
// unknown pair top and bottom are not written, so the caller should give them values beforehand.
void CGlobalInfor::GetViewColors(unsigned& top, unsigned& bottom, int defaults, int pair) const {
    switch (pair) {
    case PAIR_BACKGROUND: top = defaults ? kBgTop : m_bgTop; bottom = defaults ? kBgBottom : m_bgBottom; break;
    case PAIR_VIEW1: top = defaults ? kView1Top : m_view1Top; bottom = defaults ? kView1Bottom : m_view1Bottom; break;
    case PAIR_VIEW2: top = defaults ? kView2Top : m_view2Top; bottom = defaults ? kView2Bottom : m_view2Bottom; break;
    default: break;
    }
}

// The speeds are stored unchecked; the range is applied only on loading. A speed of 20 holds for
// this run, is saved as 20 and comes back as 1.
void CGlobalInfor::SetAssemblySpeeds(int partAsm, int partDisasm, int compAsm, int compDisasm) {
    m_partAsm = partAsm;
    m_partDisasm = partDisasm;
    m_compAsm = compAsm;
    m_compDisasm = compDisasm;
}

// The default of 1 is also what ReadSpeed puts in place of a speed out of range; keep the two
// equal.
void CGlobalInfor::GetAssemblySpeeds(int& partAsm, int& partDisasm, int& compAsm, int& compDisasm, int defaults) const {
    partAsm = defaults ? 1 : m_partAsm;
    partDisasm = defaults ? 1 : m_partDisasm;
    compAsm = defaults ? 1 : m_compAsm;
    compDisasm = defaults ? 1 : m_compDisasm;
}

// Colours are packed as by Rgb, red lowest, because Save hands them on as they are.
void CGlobalInfor::SetMessageColors(unsigned normal, unsigned warning, unsigned error) {
    m_msgNormal = normal;
    m_msgWarning = warning;
    m_msgError = error;
}

void CGlobalInfor::GetMessageColors(unsigned& normal, unsigned& warning, unsigned& error, int defaults) const {
    normal = defaults ? kMsgNormal : m_msgNormal;
    warning = defaults ? kMsgWarning : m_msgWarning;
    error = defaults ? kMsgError : m_msgError;
}

// Kept as given and reduced to 0 or 1 only by the next Load: 2 comes back as 1, -1 as 0.
void CGlobalInfor::SetInitOptions(int loadModel, int showTips) {
    m_initLoadModel = loadModel;
    m_showTip = showTips;
}

void CGlobalInfor::GetInitOptions(int& loadModel, int& showTips, int defaults) const {
    loadModel = defaults ? 1 : m_initLoadModel;
    showTips = defaults ? 1 : m_showTip;
}

// The model's own library.ini and model.ini are required, the three shared catalogues optional:
// their read results are ignored. The paths are switched one by one, so after false the members
// may belong to different models and a caller should not go on using them.
bool CGlobalInfor::LoadModelCatalogue(const std::string& modelName) {
    const std::string model = kt::JoinPath(m_dataFolder, "model");
    m_modelLibrary.SetPath(kt::JoinPath(model, modelName, "library.ini"));
    if (!m_modelLibrary.ReadFile()) return false;
    m_modelDescription.SetPath(kt::JoinPath(model, modelName, "model.ini"));
    if (!m_modelDescription.ReadFile()) return false;
    m_commonParts.SetPath(kt::JoinPath(model, "comm", "comm.ini"));
    m_commonParts.ReadFile();
    m_standardParts.SetPath(kt::JoinPath(model, "stdandard", "stdandard.ini"));
    m_standardParts.ReadFile();
    m_tools.SetPath(kt::JoinPath(model, "tools", "tools.ini"));
    m_tools.ReadFile();
    return true;
}

// Counts the entries of the loaded model description whose ID is the name, ignoring case, or the
// name followed by '*' and a suffix. It needs LoadModelCatalogue to have read model.ini. With IDs
// Bolt*1, bolt*2 and Nut, "bolt" gives 2 and "nut" gives 1.
int CGlobalInfor::CountModelEntries(const std::string& name, bool component) {
    // A damaged count cannot name more entries than the file has sections.
    int n = std::min(m_modelDescription.GetValueI("GENERAL", component ? "COMPONENTNUM" : "NUMMODEL"),
                     m_modelDescription.GetNumKeys());
    int count = 0;
    // Sections are numbered from 1; a count of zero or below skips the loop and gives 0.
    for (int i = 1; i <= n; ++i) {
        std::string id = m_modelDescription.GetValue(kt::FormatText(component ? "COMP%d" : "MODEL%d", {i}), "ID");
        size_t star = id.rfind('*');
        // The last '*' separates the suffix, so A*B*3 is compared as A*B. An ID that begins with
        // its only '*' has no name before it and is compared whole.
        if (star != std::string::npos && star > 0) {
            if (strcasecmp(id.substr(0, star).c_str(), name.c_str()) == 0) ++count;
        } else if (strcasecmp(id.c_str(), name.c_str()) == 0) {
            // An ID without a suffix stands for a single entry, so it settles the answer at 1 even
            // if suffixed ones were counted before it.
            return 1;
        }
    }
    return count;
}
