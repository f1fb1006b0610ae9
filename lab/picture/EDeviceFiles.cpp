// Reading a component folder: the description, the part files, the textures and the frames.
#include "common/IniFile.h"
#include "lab/picture/EDevice.h"
#include "graphics/readers/BmpFile.h"
#include "graphics/readers/TextScan.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>

namespace {

// Only the starting value of powerCount: LoadPicture copies that field after a complete read, by
// which time POWERNUM has replaced it.
constexpr int kMissingInt = -999999;
constexpr float kDrawingColour[4] = {0.0f, 0.0f, 0.0f, 0.5f};
// Without any sound extent a damaged picture is drawn as a box of this half size.
constexpr double kFallbackHalfSize = 20.0;

// Corners gathered from the points of a part.
struct Bounds {
    // While any is false the corners are just zeros and stand for no point. ReadPart still copies
    // them, so a part without points has a zero box.
    double min[3] = {0.0, 0.0, 0.0};
    double max[3] = {0.0, 0.0, 0.0};
    bool any = false;

    // The first point sets both corners, so the zeros they start with don't count. After a single
    // point (5, 6, 7) the box runs from 5 to 5 in x, not from 0 to 5.
    void Add(double x, double y, double z) {
        const double p[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            if (!any || p[k] < min[k]) min[k] = p[k];
            if (!any || p[k] > max[k]) max[k] = p[k];
        }
        any = true;
    }
};

// Gives the box in the drawing's own coordinates, before any offset. A text counts with its anchor
// point alone, not with the room its characters take.
Bounds DrawingBounds(const CDrawingRecords& d) {
    Bounds b;
    for (const LAB_BKGD& r : d.backgrounds) {
        b.Add(r.x1, r.y1, r.z1);
        b.Add(r.x2, r.y2, r.z2);
    }
    for (const LAB_LINE& r : d.lines) {
        b.Add(r.x1, r.y1, r.z1);
        b.Add(r.x2, r.y2, r.z2);
    }
    for (const LAB_TXT& r : d.texts) b.Add(r.x, r.y, r.z);
    // A negative radius is a filled disc of that size: both signs count.
    for (const LAB_CIRCLE& r : d.circles) {
        // Add sorts the corners itself, so the sign needs no care here: x 10 with radius -3 gives
        // 13 first and 7 second, and the box still runs from 7 to 13.
        b.Add(r.x - r.radius, r.y - r.radius, r.z);
        b.Add(r.x + r.radius, r.y + r.radius, r.z);
    }
    for (const LAB_ARC& r : d.arcs) {
        // An arc counts as its whole circle, so the box can be larger than the piece that is
        // drawn.
        b.Add(r.x - r.radius, r.y - r.radius, r.z);
        b.Add(r.x + r.radius, r.y + r.radius, r.z);
    }
    for (const LAB_SOLID& r : d.solids)
        for (const auto& c : r.corners) b.Add(c[0], c[1], c[2]);
    return b;
}

Bounds FacetBounds(const std::vector<_stl_triangle_ext>& triangles) {
    Bounds b;
    for (const _stl_triangle_ext& t : triangles)
        for (const auto& v : t.vertices) b.Add(v[0], v[1], v[2]);
    return b;
}

// Names shorter than three characters give an empty string, which matches no kind. The dot is not
// looked at. The cast to unsigned char is needed because tolower is undefined for negative values
// other than EOF.
std::string LastThreeLower(const std::string& name) {
    std::string tail = name.size() >= 3 ? name.substr(name.size() - 3) : std::string();
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail;
}

// Leaves z out on purpose of the test: drawings don't widen z, so a picture made of drawings alone
// keeps its inverted z range and still counts as sound.
bool ExtentIsSound(const double e[6]) { return e[0] <= e[3] && e[1] <= e[4]; }

}  // namespace

// Everything a read produces is gathered here first, so that a read that fails halfway leaves the
// members of a picture loaded earlier as they were.
struct CEDevice::Content {
    int frameCount = 0;
    int textureCount = 0;
    int partCount = 0;
    double offset[3] = {0.0, 0.0, 0.0};
    int powerCount = kMissingInt;
    double rotate = 0.0;
    int attach = -1;
    // Three minima, then three maxima, started the wrong way round so that the first part with
    // content takes them over. Until then ExtentIsSound is false.
    double extent[6] = {10000.0, 10000.0, 10000.0, -10000.0, -10000.0, -10000.0};
    // Stays in force when no frame file holds a usable line.
    float specular[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    std::vector<Part> parts;
    std::vector<Texture> textures;
    // An entry without a value is a frame whose file could not be opened; an empty vector is one
    // that was read but shows no part.
    std::vector<std::optional<std::vector<CEDeviceFrameLine>>> frames;
    std::vector<std::array<double, 3>> frameMin, frameMax;
};

// Collects into a local vector and hands it over at the end, so on failure the caller's lines are
// unchanged and why names the line at fault.
bool CEDevice::ReadFrameFile(std::istream& in, std::vector<CEDeviceFrameLine>& lines, std::string* why) {
    std::vector<CEDeviceFrameLine> read;
    CEDeviceFrameLine f;  // fields a line leaves out keep the values of the line before
    std::string line;
    int lineNo = 0;
    for (;;) {
        // A negative status ends the loop; a positive one marks a line over the limit, which is
        // refused rather than cut short.
        const int status = ReadLine(in, line, kMaxFrameLine);
        if (status < 0) break;
        ++lineNo;
        const char* what = nullptr;
        if (status > 0) what = "longer than 255 characters";
        // Skipped lines have already been counted, so the number in an error message matches the
        // line in the file. An overlong line is not skipped, whatever it begins with.
        if (!what && (line.empty() || line[0] == ' ' || line[0] == ';')) continue;
        CScanText scan(line);
        int part = 0;
        const bool named = !what && scan.Int(part);
        if (named) {
            f.part = part;
            // The chain stops at the first field that cannot be read. A line with a part and two
            // numbers therefore sets part, red and green, and takes the other colour values, the
            // specular colour and the mode from the line before.
            scan.Float(f.colour[0]) && scan.Float(f.colour[1]) && scan.Float(f.colour[2]) &&
                scan.Float(f.colour[3]) && scan.Float(f.specular[0]) && scan.Float(f.specular[1]) &&
                scan.Float(f.specular[2]) && scan.Float(f.specular[3]) && scan.Int(f.mode);
        }
        // The result of the chain is dropped because a short line is allowed, so a damaged number
        // has to be asked for separately.
        if (!what && scan.Damaged()) what = "a number is not finite";
        if (what) {
            if (why) *why = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        }
        // A line that names no part shows nothing.
        if (named) read.push_back(f);
    }
    lines = std::move(read);
    return true;
}

// False means the whole picture must be refused: the path is too long, or the file was opened but
// its content is bad. A missing name, an unknown ending or a file that cannot be opened returns
// true and leaves an empty part, so the part numbers used by the frames stay valid.
bool CEDevice::ReadPart(const std::string& name, Part& part, std::string& error) const {
    if (name.empty()) return true;  // no name: an empty part
    const std::string path = kt::ResolvePath(kt::JoinPath(m_folder, name));
    if (path.size() > kMaxPath) {
        error = path.substr(0, 80) + "...: path longer than 1023 characters";
        return false;
    }
    const std::string kind = LastThreeLower(name);
    int status = kReadDone;
    std::string why;
    Bounds bounds;
    if (kind == "cir") {
        LoadDrawingFile(path, kDrawingColour, part.drawing, status, &why);
        part.kind = PartKind::Drawing;
        bounds = DrawingBounds(part.drawing);
    } else if (kind == "txt") {
        LoadTexturedFacetModel(path, part.triangles, status, &why);
        part.kind = PartKind::FacetModel;
        bounds = FacetBounds(part.triangles);
    } else {
        Log(path + ": neither a drawing (.cir) nor a facet model (.txt); the part stays empty");
        return true;
    }
    if (status == kReadNoFile) {
        Log(path + ": cannot be opened; the part stays empty");
        // The kind was set before the status was looked at, so it has to be taken back.
        part.kind = PartKind::Empty;
        return true;
    }
    if (status != kReadDone) {
        error = path + ": " + why;
        return false;
    }
    // These corners are without the offset; ReadContent adds it where it builds the extents.
    std::copy(bounds.min, bounds.min + 3, part.min);
    std::copy(bounds.max, bounds.max + 3, part.max);
    return true;
}

// The order matters: the counts are checked before they size the vectors, the parts are read
// before the frames, and the frames need the part count and boxes. On failure c keeps what was
// read so far, which LoadPicture uses for its outline box.
bool CEDevice::ReadContent(Content& c, std::string& error) const {
    const std::string description = kt::ResolvePath(kt::JoinPath(m_folder, m_2d ? "infor2D.txt" : "infor.txt"));
    auto fail = [&](const std::string& what) {
        error = description + ": " + what;
        return false;
    };
    if (description.size() > kMaxPath) return fail("path longer than 1023 characters");
    CIniFile ini(description);
    if (!ini.ReadFile()) return fail("cannot be read");

    c.frameCount = ini.GetValueI("GENERAL", "ACTION");
    if (c.frameCount <= 0) return fail("ACTION (the number of frames) is missing or not positive");
    if (c.frameCount > kMaxFrames) return fail("ACTION " + std::to_string(c.frameCount) + " is more than 20 frames");
    c.textureCount = ini.GetValueI("GENERAL", "TEXNUM");
    // A negative texture count means no textures, while the frame and part counts must be
    // positive.
    if (c.textureCount < 0) c.textureCount = 0;
    if (c.textureCount > kMaxTextures)
        return fail("TEXNUM " + std::to_string(c.textureCount) + " is more than 20 textures");
    c.partCount = ini.GetValueI("GENERAL", "FILENUM");
    if (c.partCount <= 0) return fail("FILENUM (the number of part files) is missing or not positive");
    if (c.partCount > kMaxParts) return fail("FILENUM " + std::to_string(c.partCount) + " is more than 50 parts");
    const char* offsetKeys[3] = {"OFFSETX", "OFFSETY", "OFFSETZ"};
    for (int k = 0; k < 3; ++k) c.offset[k] = ini.GetValueF("GENERAL", offsetKeys[k]);
    c.powerCount = ini.GetValueI("GENERAL", "POWERNUM");
    c.rotate = ini.GetValueF("GENERAL", "ROTATE");
    // Checked before use, since one NaN or infinity would spread into the extents through the
    // additions below.
    if (!std::isfinite(c.offset[0]) || !std::isfinite(c.offset[1]) || !std::isfinite(c.offset[2]) ||
        !std::isfinite(c.rotate))
        return fail("an offset or ROTATE is not a finite number");
    const int attach = ini.GetValueI("GENERAL", "ATTACH");
    // The file counts from 1 and the member from 0: 3 becomes 2, and 0 becomes -1. INT_MIN is
    // passed on as it is, because subtracting 1 from it would overflow.
    c.attach = attach == INT_MIN ? INT_MIN : attach - 1;

    // Each texture keeps its slot even when it has no name or fails to load, so the numbers of
    // those after it don't shift.
    c.textures.resize(c.textureCount);
    for (int i = 0; i < c.textureCount; ++i) {
        const std::string name = ini.GetValue("TEX", "FILE" + std::to_string(i + 1));
        if (name.empty()) continue;
        const std::string path = kt::ResolvePath(kt::JoinPath(m_folder, name));
        if (path.size() > kMaxPath) return fail("texture " + std::to_string(i + 1) + ": path longer than 1023 characters");
        std::string why;
        Texture& t = c.textures[i];
        t.rgba = LoadBmpFile(path, t.width, t.height, &why);
        if (t.rgba.empty()) Log(path + ": texture not loaded (" + why + ")");
    }

    c.parts.resize(c.partCount);
    for (int i = 0; i < c.partCount; ++i) {
        const std::string name = ini.GetValue("FILE", "FILE" + std::to_string(i + 1));
        Part& part = c.parts[i];
        // The error already names the part's own path, so it does not go through fail, which would
        // put the description's path in front.
        if (!ReadPart(name, part, error)) return false;
        // An empty part has a zero box, which would wrongly pull the origin into the extent.
        const bool empty = part.kind == PartKind::Empty ||
                           (part.kind == PartKind::Drawing ? part.drawing.Empty() : part.triangles.empty());
        if (empty) continue;
        // Drawings widen the extent in x and y only, facet models in z as well.
        const int axes = part.kind == PartKind::FacetModel ? 3 : 2;
        for (int k = 0; k < axes; ++k) {
            c.extent[k] = std::min(c.extent[k], part.min[k]);
            c.extent[3 + k] = std::max(c.extent[3 + k], part.max[k]);
        }
    }
    // Added once, after the parts are merged. With no part counted the range stays inverted: an
    // offset of 5 gives 10005 and -9995.
    for (int k = 0; k < 3; ++k) {
        c.extent[k] += c.offset[k];
        c.extent[3 + k] += c.offset[k];
    }

    c.frames.resize(c.frameCount);
    c.frameMin.assign(c.frameCount, {0.0, 0.0, 0.0});
    c.frameMax.assign(c.frameCount, {0.0, 0.0, 0.0});
    for (int n = 1; n <= c.frameCount; ++n) {
        const std::string path = kt::ResolvePath(
            kt::JoinPath(m_folder, (m_2d ? "action2D" : "action") + std::to_string(n) + ".txt"));
        if (path.size() > kMaxPath) return fail("frame " + std::to_string(n) + ": path longer than 1023 characters");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log(path + ": cannot be opened; the frame stays empty");
            continue;
        }
        std::vector<CEDeviceFrameLine> lines;
        std::string why;
        if (!ReadFrameFile(in, lines, &why)) {
            error = path + ": " + why;
            return false;
        }
        // Taken from the last line of the file before the part numbers are checked, so a line that
        // shows nothing still counts. Each later frame with lines overwrites it, and the picture
        // ends up with one specular colour for all its frames.
        if (!lines.empty()) std::copy(lines.back().specular, lines.back().specular + 4, c.specular);
        std::vector<CEDeviceFrameLine> shown;
        for (const CEDeviceFrameLine& line : lines) {
            if (line.part < 1 || line.part > c.partCount) continue;  // names no part of the picture
            shown.push_back(line);
            // The last part shown gives the frame's extent, where the offsets put it.
            const Part& part = c.parts[line.part - 1];
            for (int k = 0; k < 3; ++k) {
                c.frameMin[n - 1][k] = part.min[k] + c.offset[k];
                c.frameMax[n - 1][k] = part.max[k] + c.offset[k];
            }
        }
        c.frames[n - 1] = std::move(shown);
    }
    return true;
}

// Returns 1 when the new content has been taken over and 0 when it was refused. After a refusal a
// picture loaded earlier stays in use, with only m_error telling of the failure.
int CEDevice::LoadPicture() {
    Content c;
    std::string error;
    if (!ReadContent(c, error)) {
        m_error = error;
        Log("not loaded: " + error);
        if (!m_loaded) {
            // Nothing sound before: the outline box of what could be read.
            m_frameCount = c.frameCount >= 1 && c.frameCount <= kMaxFrames ? c.frameCount : 1;
            // The frame count may just have become smaller, and the current frame must stay below
            // it.
            if (m_currentFrame >= m_frameCount) m_currentFrame = 0;
            if (ExtentIsSound(c.extent))
                std::copy(c.extent, c.extent + 6, m_extent);
            else
                for (int k = 0; k < 3; ++k) {
                    m_extent[k] = -kFallbackHalfSize;
                    m_extent[3 + k] = kFallbackHalfSize;
                }
        }
        return 0;
    }
    // Comes after the read has succeeded, so a failed reload gets no further than the return above
    // and keeps the existing lists.
    DeleteLists();
    m_frameCount = c.frameCount;
    m_textureCount = c.textureCount;
    m_partCount = c.partCount;
    std::copy(c.offset, c.offset + 3, m_offset);
    m_powerCount = c.powerCount;
    m_rotate = c.rotate;
    m_attach = c.attach;
    std::copy(c.extent, c.extent + 6, m_extent);
    std::copy(c.specular, c.specular + 4, m_specular);
    m_parts = std::move(c.parts);
    m_textureImages = std::move(c.textures);
    m_frames = std::move(c.frames);
    m_frameMin = std::move(c.frameMin);
    m_frameMax = std::move(c.frameMax);
    // A reload keeps the frame being shown if it still exists: frame 4 of a picture that now has
    // three frames goes back to 0.
    if (m_currentFrame >= m_frameCount) m_currentFrame = 0;
    m_loaded = true;
    m_error.clear();
    return 1;
}
