// The element entries of a lab file and the component's terminal list "linksocket.txt".
#include "common/IniFile.h"
#include "lab/core/ElemPicture.h"
#include "lab/core/LabIniKeys.h"
#include "lab/core/LabShell.h"
#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

using kt::lab::AllFinite;
using kt::lab::HasKey;
using kt::lab::SplitWords;

namespace {

// Coordinates and sizes beyond this (or not finite) are damaged.
constexpr double kMaxCoordinate = 1.0e7;
// A terminal list is a few kilobytes; anything this large is not one.
constexpr std::streamoff kMaxListBytes = 4 * 1024 * 1024;

// Returns false so that a caller can report and leave in one statement; in ReadData, which returns
// int, that becomes 0. A null error only drops the text.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// "Whole" means that the entire word must be used up, not that the number is an integer: "12.5"
// passes, while "12x" fails because only two of its three characters are read.
bool ParseWholeNumber(const std::string& word, double& value) {
    const size_t used = kt::ParseDoublePrefix(word, value);
    return used == word.size() && AllFinite(&value, 1, kMaxCoordinate);
}

}  // namespace

// Writes the keys that ReadData takes back, so the order of the values within a key must stay the
// same in both. The DEVPARAM keys are written on the exam screen only.
int CLibElem::WriteData(const std::string& section, CIniFile& file) {
    const CLabShell& shell = CLabShell::Get();
    file.SetValueI(section, "ELEMID", m_eid);
    const double rotate[4] = {m_rotAngle, m_rotAxis[0], m_rotAxis[1], m_rotAxis[2]};
    file.SetValue4V(section, "ROTATE", rotate);
    file.SetValue(section, "TIP", m_tipText);
    file.SetValueI(section, "SHOWTIP", m_showTip);
    file.SetValue3V(section, "TIPPOS", m_tipPos);
    if (shell.IsExamScreen()) {
        int param[6] = {0, 0, 0, 0, 0, 0};
        if (shell.IsLabVariant0()) {
            // Slots 0 and 1 stay 0 in this variant, so the change count and m_isNew are not saved
            // in DEVPARAM.
            param[2] = m_faultSet;
            param[3] = m_faultScore;
            param[4] = m_devLinkA;
            param[5] = m_devLinkB;
        } else if (shell.IsLabVariant1() || shell.IsLabVariant2()) {
            // Packs two values into one number, which works only while m_damaged is 0 or 1. Three
            // changes on a damaged device give 7, and ReadData gets back 7 / 2 = 3 and 7 % 2 = 1.
            param[0] = m_studentChangeCount * 2 + m_damaged;
            param[1] = m_isNew;
            param[2] = m_faultSet;
            param[3] = m_faultScore;
            param[4] = m_devLinkA;
            param[5] = m_devLinkB;
        }
        file.SetValue6I(section, "DEVPARAM", param);
        const int param1[3] = {m_damaged, m_studentChanged, 0};
        file.SetValue3I(section, "DEVPARAM1", param1);
    }
    return 1;
}

int CLibElem::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    const CLabShell& shell = CLabShell::Get();

    // Everything is read and checked first; the element changes only when all of it is sound.
    int eid = m_eid;
    if (HasKey(file, section, "ELEMID")) {
        const int read = file.GetValueI(section, "ELEMID");
        // A missing or unusable id keeps the fresh one the element was created with.
        if (read > 0) eid = read;
    }
    // Starts from the present rotation, so the check and the later copy have sound values even if
    // the read leaves the array untouched.
    double rotate[4] = {m_rotAngle, m_rotAxis[0], m_rotAxis[1], m_rotAxis[2]};
    file.GetValue4V(section, "ROTATE", rotate);
    if (!AllFinite(rotate, 4, kMaxCoordinate)) return Fail(error, section + ": damaged ROTATE");
    double tipPos[3] = {m_tipPos[0], m_tipPos[1], m_tipPos[2]};
    const bool hasTipPos = file.GetValue3V(section, "TIPPOS", tipPos) != 0;
    if (!AllFinite(tipPos, 3, kMaxCoordinate)) return Fail(error, section + ": damaged TIPPOS");
    const int showTip = file.GetValueI(section, "SHOWTIP");

    // No failure return follows from here on; a new check that can fail belongs above this line,
    // or a damaged entry would leave the element half changed.
    m_eid = eid;
    m_rotAngle = rotate[0];
    std::copy(rotate + 1, rotate + 4, m_rotAxis);
    m_tipText = file.GetValue(section, "TIP");
    m_showTip = 1;
    if (showTip >= 0) m_showTip = showTip;
    if (hasTipPos) {
        std::copy(tipPos, tipPos + 3, m_tipPos);
        std::copy(tipPos, tipPos + 3, m_tipBase);
    }
    // WriteData does not save the overload, so a loaded element starts without one.
    m_overloaded = 0;
    if (shell.IsExamScreen()) {
        int v[6];
        file.GetValue6I(section, "DEVPARAM", v);
        if (v[0] >= 0) {
            m_damaged = v[0] % 2;
            m_studentChangeCount = v[0] / 2;
        }
        if (v[1] >= 0) m_isNew = v[1];
        // Values out of range are brought back here: a fault mark other than 1 counts as none, a
        // negative score becomes 0, and a link below -1 becomes -1.
        m_faultSet = v[2] == 1 ? 1 : 0;
        m_faultScore = v[3] < 0 ? 0 : v[3];
        m_devLinkA = v[4] < -1 ? -1 : v[4];
        m_devLinkB = v[5] < -1 ? -1 : v[5];
        // The order decides which source wins. The fault mark replaces the bit unpacked from v[0],
        // a student change then clears it, and a non-negative value in DEVPARAM1 overrides both.
        // With a fault set and two changes the result is 0 unless DEVPARAM1 says otherwise.
        m_damaged = m_faultSet;
        if (m_studentChangeCount > 0) m_damaged = 0;
        int v1[3];
        if (file.GetValue3I(section, "DEVPARAM1", v1)) {
            if (v1[0] >= 0) m_damaged = v1[0];
            if (v1[1] >= 0) m_studentChanged = v1[1];
        }
        if (shell.IsLabVariant0()) m_isNew = 0;
    }
    SetDisplayState(1);
    RebuildUniqueName();
    // The number is what follows the last underscore, so "KM_1_12" gives 12; a name without an
    // underscore is converted as a whole. The name must have been rebuilt before this.
    const size_t underscore = m_uniqueName.rfind('_');
    m_nameNumber = kt::AtoI(underscore == std::string::npos ? m_uniqueName : m_uniqueName.substr(underscore + 1));
    if (m_picture) m_frameCount = m_picture->GetFrameCount();
    ApplySwitchState(1);
    return 1;
}

// A missing picture, a picture that is not 2D or a file that cannot be opened is no error: the
// result is true and no terminals are added.
bool CLibElem::LoadLinkSockets(const std::string& folder, std::string* error) {
    if (!m_picture || !m_picture->Is2D()) return true;
    const std::string path = kt::ResolvePath(kt::JoinPath(folder, "linksocket.txt"));
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Checked before the file is read into memory; a negative size means that the position could
    // not be determined.
    if (size < 0 || size > kMaxListBytes) return Fail(error, path + ": not a terminal list (too large)");
    in.seekg(0, std::ios::beg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (LoadLinkSocketsFromText(text, &why)) return true;
    return Fail(error, path + ": " + why);
}

// Works in two stages: terminals are collected in created, and m_sockets grows only after the last
// line has passed. Any earlier return destroys the collected ones and leaves the element's list as
// it was.
bool CLibElem::LoadLinkSocketsFromText(const std::string& text, std::string* error) {
    std::vector<std::unique_ptr<CEDeviceLinkSocket>> created;
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(lineNo);
        if (line.size() > static_cast<size_t>(kMaxLineBytes)) return Fail(error, where + ": longer than 1023 characters");
        // A leading space marks a line to skip just as ';' does, so an entry must start in the
        // first column. The length limit above applies to skipped lines too.
        if (line.empty() || line[0] == ' ' || line[0] == ';') continue;
        if (line.find('\0') != std::string::npos) return Fail(error, where + ": not text");

        const std::vector<std::string> words = SplitWords(line);
        std::string fields[7];
        double numbers[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
        // Words 0 to 6 are text and words 7 to 11 are numbers. Missing numbers stay 0, and words
        // from the thirteenth on are ignored.
        for (size_t i = 0; i < words.size() && i < 12; ++i) {
            if (i < 7) {
                if (words[i].size() > static_cast<size_t>(kMaxFieldBytes))
                    return Fail(error, where + ": field longer than 255 characters");
                fields[i] = words[i];
            } else if (!ParseWholeNumber(words[i], numbers[i - 7])) {
                return Fail(error, where + ": damaged number \"" + words[i] + "\"");
            }
        }
        std::string name = fields[1];
        if (name.empty()) continue;
        // A name has to be a single word in the list, so '$' stands for a space: "START$1" becomes
        // "START 1".
        std::replace(name.begin(), name.end(), '$', ' ');
        // Counts the terminals the element already has as well as those collected so far, because
        // both end up in the same list.
        if (static_cast<int>(created.size()) + GetSocketCount() >= kMaxSockets)
            return Fail(error, where + ": more than " + std::to_string(kMaxSockets) + " terminals");

        auto socket = std::make_unique<CEDeviceLinkSocket>(this);
        socket->SetPosition(numbers);
        socket->SetLabel(name);
        socket->SetShape(fields[0]);
        if (!socket->LoadDefinition(fields[2], fields[3], fields[4], fields[5], fields[6]))
            return Fail(error, where + ": damaged terminal definition");
        // A round terminal uses only the fourth number. Other shapes pass the fifth first, so a
        // line ending in 30 20 calls SetRectSize(20, 30).
        if (fields[0] == "ROUND")
            socket->SetSize(numbers[3]);
        else
            socket->SetRectSize(numbers[4], numbers[3]);
        created.push_back(std::move(socket));
    }
    for (auto& socket : created) {
        socket->SetId(-1);
        // release() hands the terminal over from the unique_ptr to the raw pointer in m_sockets,
        // so created no longer deletes it.
        m_sockets.push_back(socket.release());
    }
    return true;
}
