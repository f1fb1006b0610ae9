#pragma once
// The picture of one kind of lab device, shared by every element of its type: part files (flat
// drawings ".cir", facet models ".txt"), 24-bit BMP textures, and frames that name the parts to
// show in which colours; frame n is display state n. LoadPicture reads and checks every file of
// the component folder without OpenGL. The display lists are compiled from what was read with the
// GL context current at the first draw (again after a change of context), so that drawing an
// element is one list call.
//
// A picture whose files are damaged or break a limit is not loaded: LoadPicture returns 0, the
// error text names the file and the fault, one line goes to the log, and the picture draws as its
// outline box. Missing part, texture and frame files leave that part, texture or frame empty and
// are logged; the rest of the picture loads.
//
// Files of a component folder (the 2-D set with Set2D, else the other):
//   "infor2D.txt" / "infor.txt"        description: [GENERAL] ACTION (frames, 1..20), TEXNUM
//                                      (0..20), FILENUM (1..50), OFFSETX/Y/Z, POWERNUM, ROTATE,
//                                      ATTACH; [TEX] and [FILE] FILE1.. (names in the folder)
//   "action2D%d.txt" / "action%d.txt"  frame n: lines "part r g b a sr sg sb sa mode"
//   part files                         "...cir" drawings, "...txt" facet models (any case)
#include "lab/core/ElemPicture.h"
#include "graphics/readers/DrawingFile.h"
#include "graphics/readers/FacetModelFile.h"

#include <array>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEDeviceListWriter;
class CEDeviceTextLists;

// One line of a frame file ("%d %f %f %f %f %f %f %f %f %d").
struct CEDeviceFrameLine {
    int part = 0;  // 1-based part number
    float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};    // ambient and diffuse, front and back
    float specular[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    int mode = 0;  // 0 plain, 1 blended, 2 without depth test, 3 alpha test (alpha 0 not drawn)
};

class CEDevice : public CElemPicture {
public:
    static constexpr int kMaxParts = 50;
    static constexpr int kMaxTextures = 20;
    static constexpr int kMaxFrames = 20;
    static constexpr size_t kMaxFrameLine = 255;
    static constexpr size_t kMaxPath = 1023;

    CEDevice();
    ~CEDevice() override;
    CEDevice(const CEDevice&) = delete;
    CEDevice& operator=(const CEDevice&) = delete;

    // The 2-D picture of a component folder, as the lab model makes its pictures: always a picture,
    // loaded or, when IsLoaded is false, drawn as its outline box (GetLoadError says why).
    static std::unique_ptr<CEDevice> FromFolder(const std::string& typeName, int classNumber, int itemNumber,
                                                const std::string& folder);

    // Type name (the cache key), the component's class and item numbers, and its folder.
    void SetSource(const std::string& typeName, int classNumber, int itemNumber, const std::string& folder);
    void Set2D() { m_2d = 1; }
    // The box around the element is the current frame's extent (the multimeter probe).
    void SetUseFrameExtents(int flag) { m_useFrameExtents = flag; }

    // 1 loaded, 0 failed (GetLoadError says why). A failed reload keeps what was loaded before.
    int LoadPicture();
    bool IsLoaded() const { return m_loaded; }
    const std::string& GetLoadError() const { return m_error; }

    // Display state n in 1 .. frame count selects frame n (1); otherwise 0 and nothing changes.
    int SetFrame(int displayState);
    int GetFrameCount() const override { return m_frameCount > 0 ? m_frameCount : 1; }
    int GetCurrentFrame() const { return m_currentFrame; }

    // Draws the current frame, and the first box (dashed unless solidBoxLines) and the second box
    // when asked, in the current GL context.
    void Draw(int firstBox, int solidBoxLines, int secondBox);
    // The shape of the current frame for picking, in the current colour (no lighting, colours or
    // textures of its own), and the first box when asked.
    void DrawForPick(int firstBox);
    // The box around the drawing (grown by 0.1) in the colour.
    void DrawBox(const float colour[4]);
    // Whether Draw of the current frame (with the boxes when asked) draws only under the depth
    // test, unblended, and something at all; then a box (min x, y, z, max x, y, z) it stays in.
    bool DrawsDepthTestedWithin(bool withBoxes, double box[6]) const;
    // Compiles the textures, part lists and frame lists in the current GL context (a
    // QOpenGLContext), with the given character lists for texts. False when no display list
    // could be had; the picture then draws as its outline box.
    bool BuildLists(CEDeviceTextLists& text);
    // Deletes the lists and textures that exist, when their context is current, and forgets them.
    void DeleteLists();
    // Counts every making and forgetting of any picture's lists: what a list drew before may
    // look different after the count moved.
    static unsigned ListsGeneration();

    // The extent in the x-y plane: min x, min y, max x, max y.
    void GetBox2D(double& minX, double& minY, double& maxX, double& maxY) const;
    std::string GetTypeName() const override { return m_typeName; }

    // CElemPicture
    void GetBoundingRect(double rect[4]) const override { GetBox2D(rect[0], rect[1], rect[2], rect[3]); }
    bool Is2D() const override { return m_2d != 0; }
    int SelectFrame(int state) override { return SetFrame(state); }

    const std::string& GetFolder() const { return m_folder; }
    int GetClassNumber() const { return m_classNumber; }
    int GetItemNumber() const { return m_itemNumber; }
    int GetAttach() const { return m_attach; }
    double GetRotate() const { return m_rotate; }
    int GetPowerCount() const { return m_powerCount; }
    int GetPartCount() const { return m_partCount; }
    int GetTextureCount() const { return m_textureCount; }
    // Minimum x, y, z and maximum x, y, z.
    const double* GetExtent() const { return m_extent; }
    // The extent of frame n (1-based): false outside 1 .. frame count.
    bool GetFrameExtent(int frame, double min[3], double max[3]) const;
    unsigned GetPartList(int part) const;   // 1-based; 0 none
    unsigned GetFrameList(int frame) const;
    unsigned GetTexture(int texture) const;

    // The sweep of an arc drawn counter-clockwise from start to end (degrees; a negative difference
    // goes once round) and its number of segments: one per whole 15 degrees, 1 to 24; 0 segments
    // for an arc that is not drawn.
    static int ArcSegments(double start, double end, double& sweep);

    // Reads the lines of a frame file (any part numbers); false for a damaged file (a line over
    // 255 characters or a number that is not finite), with the reason in `why`.
    static bool ReadFrameFile(std::istream& in, std::vector<CEDeviceFrameLine>& lines, std::string* why);

    // Where the lines about damaged and incomplete pictures go (the shell points it at the
    // application log); standard error without one.
    static void SetLogSink(std::function<void(const std::string&)> sink);

private:
    enum class PartKind { Empty, Drawing, FacetModel };
    struct Part {
        PartKind kind = PartKind::Empty;
        CDrawingRecords drawing;
        std::vector<_stl_triangle_ext> triangles;
        double min[3] = {0.0, 0.0, 0.0};
        double max[3] = {0.0, 0.0, 0.0};
    };
    struct Texture {
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
    };
    // Everything a load reads; it replaces the picture's content only when the load succeeds.
    struct Content;

    bool ReadContent(Content& content, std::string& error) const;
    bool ReadPart(const std::string& name, Part& part, std::string& error) const;
    void Log(const std::string& text) const;
    bool ListsCurrent() const;
    bool ReadyToDraw();
    // The detail level the current GL transformation shows the frame's texts at.
    int DetailLevel() const;
    unsigned& FrameList(int level, int frame) { return level == 0 ? m_frameLists[frame] : m_smallFrameLists[level - 1][frame]; }
    void DrawBoxes(int firstBox, int solidBoxLines, int secondBox);
    void DrawOutline();
    // The triangles of a drawing's texts (em units), one entry a text; none: drawn by a list.
    using PartTexts = std::vector<std::optional<std::vector<std::array<double, 2>>>>;
    // Writes a part, or a frame's parts in their modes, into the list being compiled, for a view of
    // at most `pixels` to the unit (circles get the corners they need there).
    void WritePart(CEDeviceListWriter& writer, const Part& part, const PartTexts& texts, unsigned charBase,
                   double pixels) const;
    void WriteFrame(CEDeviceListWriter& writer, int frame, const std::vector<PartTexts>& texts, unsigned charBase,
                    double pixels) const;

    std::string m_folder;
    std::string m_typeName;
    int m_classNumber = 0;
    int m_itemNumber = 0;
    int m_attach = -1;
    float m_specular[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float m_firstBoxColour[4] = {1.0f, 1.0f, 0.0f, 0.5f};
    float m_secondBoxColour[4] = {0.0f, 0.0f, 0.0f, 0.5f};
    unsigned m_partLists[kMaxParts] = {};
    int m_partCount = 0;
    unsigned m_textures[kMaxTextures] = {};
    int m_textureCount = 0;
    // The frames' lists, with their texts' curves flattened for each detail level, and their shapes
    // for picking; level 0 is the finest.
    static constexpr int kDetailLevels = 4;
    unsigned m_frameLists[kMaxFrames] = {};  // level 0
    unsigned m_smallFrameLists[kDetailLevels - 1][kMaxFrames] = {};
    unsigned m_pickLists[kDetailLevels][kMaxFrames] = {};
    double m_largestTextHeight = 0.0;  // of the texts drawn as triangles
    int m_frameCount = 0;
    int m_currentFrame = 0;
    double m_extent[6] = {10000.0, 10000.0, 10000.0, -10000.0, -10000.0, -10000.0};
    std::vector<std::array<double, 3>> m_frameMin, m_frameMax;
    int m_useFrameExtents = 0;
    double m_rotate = 0.0;
    int m_powerCount = 0;
    int m_2d = 0;

    bool m_loaded = false;
    std::string m_error;
    double m_offset[3] = {0.0, 0.0, 0.0};
    std::vector<Part> m_parts;
    std::vector<Texture> m_textureImages;
    std::vector<std::optional<std::vector<CEDeviceFrameLine>>> m_frames;  // none: no frame file
    // The GL objects: text lists of double-byte texts, the share group they belong to, and
    // whether compiling them gave every part a list.
    std::vector<unsigned> m_textLists;
    const void* m_listsGroup = nullptr;
    bool m_listsComplete = false;
};
