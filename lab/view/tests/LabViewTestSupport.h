/*
 * Supplies the shell and the renderer that view code works with, so that a test can fix the lab's
 * state and read back what was drawn. Building a CTestShell installs it as the shell and
 * destroying it hands Install null, so it has to outlive the code that asks for a shell.
 * CRecordingRenderer draws nothing: a call becomes a short tag with its arguments turned into
 * doubles, appended in the order it came. Tests compare that list by position or pick out one tag
 * with Of.
 */
#pragma once
// Helpers of the lab view tests: a shell whose exam screen and lab variant a test sets, and a
// renderer that records the calls it gets.
#include "lab/core/LabShell.h"
#include "lab/view/LabRenderer.h"

#include <string>
#include <vector>

class CTestShell : public CLabShell {
public:
    CTestShell(bool exam, int variant, int userType = 0) : m_exam(exam), m_variant(variant), m_userType(userType) {
        CLabShell::Install(this);
    }
    // Null is passed, not an earlier shell, so the lives of two test shells should not overlap.
    ~CTestShell() override { CLabShell::Install(nullptr); }
    bool IsExamScreen() const override { return m_exam; }
    int GetLabVariant() const override { return m_variant; }
    int GetUserType() const override { return m_userType; }

private:
    bool m_exam;
    int m_variant;
    int m_userType;
};

class CRecordingRenderer : public CLabRenderer {
public:
    struct Call {
        std::string what;
        std::vector<double> numbers;
    };

    // The floats are widened to double, so an expected list must say 0.1f; plain 0.1 would not
    // compare equal.
    void SetMaterial(const float rgba[4]) override { calls.push_back({"material", {rgba[0], rgba[1], rgba[2], rgba[3]}}); }
    void PushTranslate(double x, double y, double z) override { calls.push_back({"push", {x, y, z}}); }
    void PopFrame() override { calls.push_back({"pop", {}}); }
    void FillPolygon(const std::vector<Point2>& points) override { calls.push_back({"fill", Flatten(points)}); }
    void LineLoop(const std::vector<Point2>& points, float width) override {
        std::vector<double> n = Flatten(points);
        // The width goes in front, so the points start at index 1.
        n.insert(n.begin(), width);
        calls.push_back({"loop", n});
    }

    void Translate(double x, double y, double z) override { calls.push_back({"translate", {x, y, z}}); }
    void Scale(double x, double y, double z) override { calls.push_back({"scale", {x, y, z}}); }
    void Rotate(double degrees, double ax, double ay, double az) override { calls.push_back({"rotate", {degrees, ax, ay, az}}); }
    // Records the two box flags as 0 or 1; the picture itself is left out.
    void DrawPicture(CElemPicture&, bool highlightBox, bool faultBox) override {
        calls.push_back({"picture", {double(highlightBox), double(faultBox)}});
    }
    void DrawText(const std::string& text) override {
        // The string is kept apart because a Call holds numbers; the n-th "text" call belongs to
        // texts[n].
        texts.push_back(text);
        calls.push_back({"text", {}});
    }
    void SetDepthTest(bool on) override { calls.push_back({"depth", {double(on)}}); }
    void SetPickName(int kind, int id) override { calls.push_back({"name", {double(kind), double(id)}}); }
    // The z values and the radius are not recorded, so a test cannot check them here.
    void TubeSegment(const Point3& a, const Point3& b, double radius) override { calls.push_back({"tube", {a[0], a[1], b[0], b[1]}}); }

    // The calls of one kind, in order.
    std::vector<Call> Of(const std::string& what) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }

    std::vector<Call> calls;
    std::vector<std::string> texts;

private:
    // Writes x, y pairs in order: (1, 2), (3, 4) becomes 1, 2, 3, 4.
    static std::vector<double> Flatten(const std::vector<Point2>& points) {
        std::vector<double> out;
        for (const Point2& p : points) {
            out.push_back(p[0]);
            out.push_back(p[1]);
        }
        return out;
    }
};
