#pragma once
// A small lab made in the test: the model "lab" with its own parts and reference shapes, a common
// and a standard library, and a tool library of a wrench and a hammer, all boxes and cylinders as
// STEP files in a temporary data folder. The global settings point at that folder; the language
// texts are formats that name their key ("TIP31(%s,%s,%s)"), and every message is recorded.
#include "assembly/AssemblyMsgSink.h"
#include "common/GlobalInfor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class gp_Pnt;
class gp_Trsf;
namespace KAM {
class AssemblyModel;
}

class RecordingSink : public CAssemblyMsgSink {
public:
    void AddTipMessage(const std::string& text) override { lines.push_back("tip:" + text); }
    void AddErrorMessage(const std::string& text) override { lines.push_back("error:" + text); }
    std::vector<std::string> lines;
};

class LabFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A change of one fixture file ("lab/model.ini", "comm/comm.ini", ...): the first occurrence
    // of from becomes to; an empty from deletes the file.
    struct Edit {
        std::string file;
        std::string from;
        std::string to;
    };
    void WriteLab(const std::vector<Edit>& edits = {});
    // The open sequence of the lab: catalogue, tools, libraries, parts, components, steps.
    void Open(KAM::AssemblyModel& model, const std::string& name = "lab");
    std::string Path(const std::string& relative) const;  // below the data folder's "model"
    void WriteText(const std::string& relative, const std::string& text) const;

    // The recorded messages cut before their arguments: "tip:TIP43".
    std::vector<std::string> Keys() const;
    static gp_Pnt Moved(const gp_Trsf& trsf, double x, double y, double z);

    std::string m_root, m_data;
    RecordingSink m_sink;
    std::unique_ptr<CGlobalInfor> m_infor;
};
