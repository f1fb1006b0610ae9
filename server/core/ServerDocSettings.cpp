// The document's settings in monitor.ini: each read into its range, most written back.
#include "server/core/ServerDoc.h"

#include "common/SealedText.h"
#include "platform/DiagnosticLog.h"
#include "platform/Paths.h"
#include "server/core/ServerPaths.h"

#include <climits>
#include <vector>

namespace {

// Red takes the lowest byte: Rgb(192, 0, 0) is 192 and Rgb(0, 128, 128) is 0x808000.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
constexpr unsigned kBlack = 0;

// An integer read: negative gives `negative`, below `low` gives `low`, above `high` gives `high`.
struct IntSetting {
    const char* section;
    const char* key;
    // Bound to the document's own member, so the loops below set the document through the table.
    int& value;
    int fallback;  // when the file cannot be read
    int negative;
    int low;
    int high;
};

struct ColourSetting {
    const char* key;
    unsigned& value;
    unsigned fallback;  // also what black reads as
};

struct TextSetting {
    const char* section;
    const char* key;
    std::string& value;
    bool sealed;
};

// The columns after the member are fallback, negative, low and high. Fallback and negative can
// differ: with no readable file BUFFERSIZE becomes 10000, but a file without that key gives 2000.
std::vector<IntSetting> IntSettings(CServerDoc& d) {
    auto& t = d.m_OperationTest;
    return {
        {"OUTPUT", "BUFFERSIZE", d.m_nBufferSize, 10000, 2000, 2000, INT_MAX},
        {"OUTPUT", "SCALEWARNCOMM", t[0], 2, 2, 0, 20},
        {"OUTPUT", "SCALEWARNPRGM", t[1], 2, 2, 0, 20},
        {"OUTPUT", "SCALEWARNOPER", t[2], 2, 2, 0, 20},
        {"OUTPUT", "SCALEERRORCOMM", t[3], 3, 3, 0, 20},
        {"OUTPUT", "SCALEERRORPRGM", t[4], 3, 3, 0, 20},
        {"OUTPUT", "SCALEERROROPER", t[5], 3, 3, 0, 20},
        {"OUTPUT", "SCALEFULLMARK", t[6], 100, 100, 20, 200},
        {"OUTPUT", "BDOPTION", d.m_nBDOption, 0, 0, 0, 2},
        {"WP", "SCALEFULLMARKFORWP", d.m_nFullMarkForWP, 100, 100, 10, 200},
        {"CTRL", "ISSHOWCTRLTIP", d.m_nShowCtrlTip, 1, 1, 0, INT_MAX},
        {"EXAM", "HANDINGRACE", d.m_nHandInGrace, 300, 300, 0, 86400},
        {"UPLOAD", "MAXPAPERMB", d.m_nMaxPaperMB, 16, 16, 1, 4096},
        {"UPLOAD", "MAXWORKPIECEMB", d.m_nMaxWorkpieceMB, 256, 256, 1, 65536},
        {"UPLOAD", "MAXFAULTFILEMB", d.m_nMaxFaultFileMB, 64, 64, 1, 65536},
        {"UPLOAD", "MAXUPLOADS", d.m_nMaxUploads, 200, 200, 1, 1000000},
        {"UPLOAD", "MINFREEMB", d.m_nMinFreeMB, 1024, 1024, 0, 1 << 20},
    };
}

// Black in the file reads as the fallback, so only COLORMONITOR, whose fallback is black, can be
// black after a read.
std::vector<ColourSetting> ColourSettings(CServerDoc& d) {
    return {
        {"COLORMONITOR", d.m_crMonitor, kBlack},
        {"COLORMASSAGE", d.m_crMessage, Rgb(0, 128, 128)},
        {"COLORWARNING", d.m_crWarning, Rgb(128, 128, 0)},
        {"COLORERROR", d.m_crError, Rgb(192, 0, 0)},
    };
}

// SaveSettings walks this table twice and matches the prepared texts by position, so the order
// must be the same in each call.
std::vector<TextSetting> TextSettings(CServerDoc& d) {
    return {
        {"GENERAL", "TEACHER", d.m_strTeacherName, false},
        {"OUTPUT", "DELPASSWORD", d.m_strDelPassword, true},
        {"OUTPUT", "WPPASSWORD", d.m_strWPPassword, true},
        {"OUTPUT", "STDWPFILENAME0", d.m_strStdWPFileName[0], false},
        {"OUTPUT", "STDWPFILENAME1", d.m_strStdWPFileName[1], false},
    };
}

// In the order of m_WPDeduction: the index into one is the index into the other, for reading and
// for saving.
const char* const kDeductionKeys[4] = {"SCALEOVERSURF", "SCALEUNDERSURF", "SCALEOVERVOL", "SCALEUNDERVOL"};
constexpr double kDeductionDefault = 2.0;
constexpr double kDeductionMax = 20.0;

// A missing integer reads -1, as the settings service gives it.
int ReadInt(CIniFile& ini, const char* section, const char* key) {
    // A key with an empty value counts as missing too, and IntSetting::negative then decides.
    if (ini.GetValue(section, key).empty()) return -1;
    return ini.GetValueI(section, key);
}

// Zero, negative and tiny values count as not set: 0 gives 1, 0.5 stays 0.5 and 25 gives 10.
float ScoreFactor(double read) {
    if (read < 0.001) return 1.0f;
    if (read > 10.0) return 10.0f;
    return float(read);
}

}  // namespace

void CServerDoc::SetDefaults() {
    for (IntSetting& s : IntSettings(*this)) s.value = s.fallback;
    for (ColourSetting& s : ColourSettings(*this)) s.value = s.fallback;
    for (TextSetting& s : TextSettings(*this)) s.value.clear();
    m_WPDeduction.fill(kDeductionDefault);
    m_fWPScoreFactor = 1.0f;
    m_fDimScoreFactor = 1.0f;
}

// Megabytes become bytes by a shift of 20, so 16 gives 16777216. The cast comes first because the
// largest setting, 65536, would overflow an int once shifted.
UploadLimits CServerDoc::UploadSettings() const {
    UploadLimits limits;
    limits.maxBytes[int(UploadKind::Paper)] = (long long)m_nMaxPaperMB << 20;
    limits.maxBytes[int(UploadKind::Workpiece)] = (long long)m_nMaxWorkpieceMB << 20;
    limits.maxBytes[int(UploadKind::FaultFile)] = (long long)m_nMaxFaultFileMB << 20;
    limits.maxCount = m_nMaxUploads;
    limits.minFreeBytes = (long long)m_nMinFreeMB << 20;
    return limits;
}

// Defaults go in before the read because ReadSettings leaves at once when the file cannot be read.
// The upload limits are worked out last, from the values read, and handed to both places that hold
// them.
void CServerDoc::LoadSettings() {
    m_MonitorIni.Reset();
    m_MonitorIni.SetPath(kt::JoinPath(GetServerWritableFolder(), "monitor.ini"));
    SetDefaults();
    ReadSettings();
    m_uploads.SetLimits(UploadSettings());
    m_FileServerSettings.uploads = UploadSettings();
}

void CServerDoc::ReadSettings() {
    if (!m_MonitorIni.ReadFile()) return;

    for (IntSetting& s : IntSettings(*this)) {
        const int read = ReadInt(m_MonitorIni, s.section, s.key);
        // The negative test must come first, or a missing key would be raised to the low bound:
        // for SCALEFULLMARK -1 gives 100, 5 gives 20 and 500 gives 200.
        s.value = read < 0 ? s.negative : read < s.low ? s.low : read > s.high ? s.high : read;
    }
    for (ColourSetting& s : ColourSettings(*this)) {
        const unsigned read = m_MonitorIni.GetValueRGB("OUTPUT", s.key);
        s.value = read == kBlack ? s.fallback : read;
    }
    const std::string keyPath = GetServerKeyPath();
    for (TextSetting& s : TextSettings(*this)) {
        const std::string read = m_MonitorIni.GetValue(s.section, s.key);
        s.value = s.sealed ? UnsealText(read, keyPath) : read;
        if (s.sealed && s.value.empty() && !read.empty())
            kt::WriteDiagnostic(std::string("The setting ") + s.key + " cannot be opened with this server's key.");
    }
    for (size_t i = 0; i < m_WPDeduction.size(); ++i) {
        const double read = m_MonitorIni.GetValueF("WP", kDeductionKeys[i]);
        // Zero is kept, so a deduction can be switched off; a negative value gives 2 and 50 gives
        // 20.
        m_WPDeduction[i] = read < 0 ? kDeductionDefault : read > kDeductionMax ? kDeductionMax : read;
    }
    // Only read: SaveSettings does not set the two score factors.
    m_fWPScoreFactor = ScoreFactor(m_MonitorIni.GetValueF("GENERAL", "WPSCOREFACTOR"));
    m_fDimScoreFactor = ScoreFactor(m_MonitorIni.GetValueF("GENERAL", "DIMSCOREFACTOR"));
}

bool CServerDoc::SaveSettings() {
    // The sealed forms first: a password that cannot be sealed keeps the whole file as it was.
    const std::string keyPath = GetServerKeyPath();
    // All texts are prepared before the first SetValue, so a failed seal leaves m_MonitorIni
    // untouched as well as the file.
    std::vector<std::string> texts;
    for (TextSetting& s : TextSettings(*this)) {
        texts.push_back(s.sealed ? SealText(s.value, keyPath) : s.value);
        // An empty password is no failure: only a filled one that seals to nothing stops the
        // saving.
        if (s.sealed && texts.back().empty() && !s.value.empty()) {
            kt::WriteDiagnostic("monitor.ini was not written: no key to seal the passwords with.");
            return false;
        }
    }
    size_t next = 0;
    for (TextSetting& s : TextSettings(*this)) m_MonitorIni.SetValue(s.section, s.key, texts[next++]);
    for (IntSetting& s : IntSettings(*this)) m_MonitorIni.SetValueI(s.section, s.key, s.value);
    for (ColourSetting& s : ColourSettings(*this)) m_MonitorIni.SetValueRGB("OUTPUT", s.key, s.value);
    for (size_t i = 0; i < m_WPDeduction.size(); ++i) m_MonitorIni.SetValueF("WP", kDeductionKeys[i], m_WPDeduction[i]);
    return m_MonitorIni.WriteFile();
}
