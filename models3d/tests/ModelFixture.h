#pragma once
// Catalogues made in the test from STEP boxes, a shell that records what the model view shows
// and answers its dialogs, and a message-box sink. The language texts the loaders read are put
// back afterwards.
#include "common/GlobalIni.h"
#include "models3d/ConnectionCountBar.h"
#include "models3d/MacViewShell.h"
#include "platform/MessageBox.h"

#include <Standard_Handle.hxx>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

class AIS_Shape;
class CMacViewDoc;
class gp_Pnt;
class TopoDS_Shape;

class RecordingShell : public CMacViewShell {
public:
    void SetStatusText(const std::string& text, int pane) override {
        statuses.push_back(std::to_string(pane) + ":" + text);
        panes[pane] = text;
    }
    std::string GetStatusText(int pane) const override {
        const auto it = panes.find(pane);
        return it == panes.end() ? std::string() : it->second;
    }
    void BeginWaitCursor() override { ++waits; }
    void EndWaitCursor() override { --waits; }
    std::string ChooseFileToOpen(const std::string& filter, const std::string& folder) override {
        filters.push_back(filter);
        folders.push_back(folder);
        return Next();
    }
    std::string ChooseFileToSave(const std::string& filter, const std::string& extension, const std::string&) override {
        filters.push_back(filter);
        return Next();
    }
    bool ChooseColour(unsigned& rgb) override {
        presets.push_back(rgb);
        if (colourAnswer < 0) return false;
        rgb = unsigned(colourAnswer);
        return true;
    }

    std::vector<std::string> statuses, filters, folders;
    std::map<int, std::string> panes;
    std::deque<std::string> paths;  // dialog answers; empty: cancelled
    std::vector<unsigned> presets;
    long colourAnswer = -1;
    int waits = 0;

private:
    std::string Next() {
        if (paths.empty()) return {};
        std::string p = paths.front();
        paths.pop_front();
        return p;
    }
};

// The dialog bar's free connector counts, kept as the bar keeps them: filled per connection type at
// the start of an exercise, lowered or raised by the connection menu's results, raised when the
// document frees connectors of a picked part.
class CountingBar : public CConnectionCountBar {
public:
    void Fill(const CMacViewDoc& doc, int mode);
    void AdjustConnectionCount(const std::string& connectionId, int delta) override { counts[connectionId] += delta; }
    // The connection menu's entry of the assembly part for the type, chosen: ApplyConnection's
    // result, with the count applied on success.
    int Choose(CMacViewDoc& doc, const std::string& type, const std::string& partId, int* fitting = nullptr, int* busy = nullptr);
    // Every claimed part is shown exactly while placed, and each count equals the connectors of
    // its type that are not in place.
    void ExpectMatches(CMacViewDoc& doc) const;

    std::map<std::string, int> counts;
};

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A box of the given size with its corner at the origin, written as a STEP file in mm.
    static void WriteBoxStep(const std::string& path, double dx = 10, double dy = 10, double dz = 10);
    static void WriteStep(const std::string& path, const std::vector<TopoDS_Shape>& roots);
    void WriteText(const std::string& path, const std::string& text);
    // <root>/Model/<family>/<model>/model.ini from its sections' text.
    std::string MakeModel(const std::string& family, const std::string& model, const std::string& ini);
    // <root>/Model/Milling/<model> with one box part per key (ID and NAME) and the assembly file.
    std::string MakeAssemblyModel(const std::string& model, const std::vector<std::string>& keys, const std::string& assem);

    std::vector<std::string> BoxTexts() const;
    // Where the point lands under the shape's placement.
    static gp_Pnt Placed(const opencascade::handle<AIS_Shape>& shape, double x, double y, double z);

    std::string m_root;
    RecordingShell m_shell;
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink* m_sink = nullptr;
};
