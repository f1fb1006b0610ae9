#pragma once
// The SINUMERIK tool-offset table as a 43600-byte image (the file offsetdat.lib): at most 15
// tools with 9 edges each; every length and the radius are a pair of values whose sum counts.
#include "state/ByteImage.h"

#include <string>

class CSIMENS802SOffset {
public:
    static constexpr size_t kImageSize = 43600;
    static constexpr int kTools = 15;
    static constexpr int kEdges = 9;

    enum Value { LENGTH1 = 0, LENGTH2 = 1, LENGTH3 = 2, RADIUS = 3 };

    // Empty table: no tools, every tool number -1, per-tool values 100 and 1.
    CSIMENS802SOffset();

    // Number of tools in use as stored (0..15 after a load).
    int GetToolCount() const { return m_image.Get<int32_t>(kCountAt); }
    void SetToolCount(int count) { m_image.Set<int32_t>(kCountAt, count); }
    int GetToolNumber(int entry) const;
    void SetToolNumber(int entry, int number);
    // One of the pair of a length (LENGTH1..3) or of the radius; part 0 or 1, edge 1..9.
    double GetPart(int entry, int edge, Value value, int part) const;
    void SetPart(int entry, int edge, Value value, int part, double v);

    // The sum of the pair for the tool number and edge. A tool not in the table gives false with
    // value 0; edge 0 (no offset) or an edge outside 1..9 gives 0 for a known tool.
    bool Lookup(int tool, int edge, Value value, double& out) const;

    // The global work offset X, Y, Z (axis 0..2).
    double GetGlobalOffset(int axis) const;
    void SetGlobalOffset(int axis, double v);

    // After a load: the count is brought into 0..15.
    void Sanitize();

    ByteImage<kImageSize>& Image() { return m_image; }
    const ByteImage<kImageSize>& Image() const { return m_image; }

private:
    static constexpr size_t kCountAt = 8, kNumbersAt = 12, kValueAAt = 72, kValueBAt = 132;
    static constexpr size_t kLengthsAt = 192, kRadiiAt = 6672, kGlobalAt = 43536;
    static size_t PartOffset(int entry, int edge, Value value, int part);
    int FindEntry(int tool) const;

    ByteImage<kImageSize> m_image;
};
