/*
 * Keeps the source, current frame, extents and list numbers of a device picture, and sends its
 * messages to one shared log sink. SetSource has to come before LoadPicture, as in FromFolder,
 * since loading works on the folder stored there. Frames, parts and textures count from 1 for
 * callers and from 0 in the arrays; a number out of range gives 0 or false.
 */
#include "lab/picture/EDevice.h"

#include <cstdio>
#include <utility>

namespace {

// A static inside the function is made at first use, so the sink can be set even while other
// globals are still being constructed.
std::function<void(const std::string&)>& LogSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

CEDevice::CEDevice() = default;

CEDevice::~CEDevice() { DeleteLists(); }

std::unique_ptr<CEDevice> CEDevice::FromFolder(const std::string& typeName, int classNumber, int itemNumber,
                                               const std::string& folder) {
    auto picture = std::make_unique<CEDevice>();
    picture->Set2D();
    picture->SetSource(typeName, classNumber, itemNumber, folder);
    picture->LoadPicture();
    return picture;
}

void CEDevice::SetSource(const std::string& typeName, int classNumber, int itemNumber, const std::string& folder) {
    m_typeName = typeName;
    m_classNumber = classNumber;
    m_itemNumber = itemNumber;
    m_folder = folder;
    m_currentFrame = 0;
}

int CEDevice::SetFrame(int displayState) {
    // Before any frames are loaded the count is 0, so this refuses every state.
    if (displayState < 1 || displayState > m_frameCount) return 0;
    m_currentFrame = displayState - 1;
    return 1;
}

void CEDevice::GetBox2D(double& minX, double& minY, double& maxX, double& maxY) const {
    minX = m_extent[0];
    minY = m_extent[1];
    maxX = m_extent[3];
    maxY = m_extent[4];
}

bool CEDevice::GetFrameExtent(int frame, double min[3], double max[3]) const {
    if (frame < 1 || frame > static_cast<int>(m_frameMin.size())) return false;
    for (int k = 0; k < 3; ++k) {
        min[k] = m_frameMin[frame - 1][k];
        max[k] = m_frameMax[frame - 1][k];
    }
    return true;
}

unsigned CEDevice::GetPartList(int part) const { return part >= 1 && part <= kMaxParts ? m_partLists[part - 1] : 0; }

unsigned CEDevice::GetFrameList(int frame) const {
    return frame >= 1 && frame <= kMaxFrames ? m_frameLists[frame - 1] : 0;
}

unsigned CEDevice::GetTexture(int texture) const {
    return texture >= 1 && texture <= kMaxTextures ? m_textures[texture - 1] : 0;
}

int CEDevice::ArcSegments(double start, double end, double& sweep) {
    sweep = end - start;
    // From 350 to 20 the difference is -330, so the sweep becomes 30 and gets two segments. An end
    // more than 360 below the start stays negative and is not drawn.
    if (sweep < 0) sweep = end + 360.0 - start;
    if (sweep < 0) return 0;
    const int steps = static_cast<int>(sweep / 15.0);
    return steps < 1 ? 1 : steps > 24 ? 24 : steps;
}

void CEDevice::SetLogSink(std::function<void(const std::string&)> sink) { LogSink() = std::move(sink); }

void CEDevice::Log(const std::string& text) const {
    const std::string line = "Device picture \"" + m_typeName + "\": " + text;
    if (LogSink())
        LogSink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}
