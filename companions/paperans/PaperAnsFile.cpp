#include "companions/paperans/PaperAnsFile.h"

#include "common/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/readers/RecordReader.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace paperans {

Arguments ParseArguments(const std::string& argument) {
    Arguments result;
    if (argument.size() < 2) return result;
    result.ok = true;
    result.english = argument.back() == '1';
    result.path = argument.substr(0, argument.size() - 1);
    return result;
}

namespace {

std::string Damaged(const CEkcncPaper& paper, bool english) {
    return kt::FormatText(english ? "The answered paper is damaged; only the %d questions before the damage are shown."
                                  : "答卷文件已损坏，只显示损坏处之前的%d道题。",
                          {paper.ElementCount()});
}

}  // namespace

ReadResult ReadAnsweredPaper(std::FILE* file, CEkcncPaper& paper, bool english) {
    lumo::CRecordReader in(file);
    if (!in.ReadInt(paper.m_version) || paper.m_version < 0 || paper.m_version > 100) return {"version error!"};
    if (paper.m_version > 1 && !in.ReadText(paper.m_cpName)) return {"m_version > 1 and m_cpName error!"};
    if (paper.m_version > 2 && !paper.ReadTags(in)) return {Damaged(paper, english)};
    if (!in.ReadText(paper.m_examineeName)) return {"m_examineeName error!"};
    if (!in.ReadText(paper.m_examineeComp)) return {"m_examineeComp error!"};
    if (!in.ReadText(paper.m_examineeNo)) return {"m_examineeNo error!"};
    int32_t count = 0;
    if (!in.ReadTime(paper.m_startTime) || !in.ReadInt(paper.m_nDuration) || !in.ReadInt(paper.m_nUsedSeconds) ||
        !in.ReadDouble(paper.m_dFullScore) || !in.ReadDouble(paper.m_dObtainedScore) || !in.ReadInt(paper.m_nReserved) ||
        !in.ReadInt(count) || count < 0)
        return {Damaged(paper, english)};
    // Each question is read whole before it is kept; the count is only trusted as far as bytes last.
    for (int32_t i = 0; i < count; ++i) {
        auto element = std::make_unique<CEkcncQElem>();
        if (in.Remaining() < CEkcncQElem::kMinAnsweredBytes || !element->Read(in, true)) return {Damaged(paper, english)};
        paper.m_elements.push_back(std::move(element));
    }
    return {};
}

ReadResult ReadAnsweredPaper(const std::string& path, CEkcncPaper& paper, bool english) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    ReadResult result = ReadAnsweredPaper(file, paper, english);
    std::fclose(file);
    return result;
}

bool ReadQuestionTypes(const std::string& path, std::vector<std::string>& names, bool english) {
    names.clear();
    CIniFile ini(path);
    if (path.empty() || !ini.ReadFile()) return false;
    const std::string section = english && !ini.GetValue("TYPE_EN", "TYPENUM").empty() ? "TYPE_EN" : "TYPE";
    // An Exam.ini that only lists libraries names no types: the next one is looked at.
    if (ini.GetValue(section, "TYPENUM").empty()) return false;
    const int count = std::min(ini.GetValueI(section, "TYPENUM"), kMaxTypes);
    for (int i = 1; i <= count; ++i) names.push_back(ini.GetValue(section, kt::FormatText("TYPE%d", {i})));
    return true;
}

std::vector<std::string> ExamIniCandidates(const std::string& programFolder) {
    std::vector<std::string> result;
    const std::string below = kt::JoinPath("Server", "Exam", "Exam.ini");
    const size_t common = programFolder.find("common");
    result.push_back(common == std::string::npos ? below : kt::JoinPath(programFolder.substr(0, common), below));
    result.push_back(kt::JoinPath(programFolder, "server", "files", "Exam", "Exam.ini"));
    std::string data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) data = kt::JoinPath(home, ".local", "share");
    if (!data.empty()) result.push_back(kt::JoinPath(data, "KTCNCSrv", "files", "Exam", "Exam.ini"));
    return result;
}

std::vector<TypeGroup> GroupQuestions(const CEkcncPaper& paper, const std::vector<std::string>& typeNames,
                                      bool typesRead) {
    std::vector<TypeGroup> groups;
    TypeGroup other{"?", {}};
    if (typesRead) {
        for (const std::string& name : typeNames) groups.push_back({name, {}});
        for (int i = 0; i < paper.ElementCount(); ++i) {
            const int32_t type = paper.m_elements[size_t(i)]->m_nType;
            (type >= 0 && size_t(type) < groups.size() ? groups[size_t(type)] : other).questions.push_back(i);
        }
    } else {
        std::map<int32_t, std::vector<int>> byType;
        for (int i = 0; i < paper.ElementCount(); ++i) byType[paper.m_elements[size_t(i)]->m_nType].push_back(i);
        for (auto& [type, questions] : byType) groups.push_back({kt::FormatText("%d", {int(type)}), std::move(questions)});
    }
    if (!other.questions.empty()) groups.push_back(std::move(other));
    return groups;
}

QSize ShownPictureSize(QSize picture) {
    constexpr long kMost = 400;
    long width = picture.width(), height = picture.height();
    if (width > kMost) {
        height = height * kMost / width;
        width = kMost;
    }
    if (height > kMost) {
        width = width * kMost / height;
        height = kMost;
    }
    return {int(width), int(height)};
}

}  // namespace paperans
