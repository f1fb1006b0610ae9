// LINK: lab_picture graphics_readers
// The device picture's readers on arbitrary bytes. The input is split at "@@@\n" into a
// description, a frame file, a drawing, a facet model and a BMP texture: each reader takes its
// piece from memory, then a picture is loaded from a component folder of the five files (an empty
// description piece stands for one that names the other files).
#include "lab/picture/EDevice.h"
#include "graphics/readers/BmpFile.h"
#include "graphics/readers/DrawingFile.h"
#include "graphics/readers/FacetModelFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kDescription[] =
    "[GENERAL]\nACTION=2\nTEXNUM=1\nFILENUM=2\nOFFSETX=1\n[TEX]\nFILE1=tex.bmp\n[FILE]\nFILE1=part.cir\nFILE2=part.txt\n";

void Write(const std::string& path, const std::string& text) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        const std::string d = (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") +
                              std::string("/kt_picture_fuzz_") + std::to_string(getpid());
        std::filesystem::create_directories(d);
        CEDevice::SetLogSink([](const std::string&) {});
        return d;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    for (size_t start = 0; pieces.size() < 5;) {
        const size_t end = input.find("@@@\n", start);
        pieces.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 4;
    }
    pieces.resize(5);

    int error = 0;
    std::istringstream frame(pieces[1]), drawing(pieces[2]), model(pieces[3]);
    std::vector<CEDeviceFrameLine> lines;
    CEDevice::ReadFrameFile(frame, lines, nullptr);
    CDrawingRecords records;
    const float colour[4] = {0, 0, 0, 0.5f};
    ReadDrawing(drawing, colour, records, error);
    std::vector<_stl_triangle_ext> triangles;
    ReadTexturedFacetModel(model, triangles, error);
    int w = 0, h = 0;
    ReadBmp(reinterpret_cast<const unsigned char*>(pieces[4].data()), pieces[4].size(), w, h);

    Write(dir + "/infor2D.txt", pieces[0].empty() ? std::string(kDescription) : pieces[0]);
    Write(dir + "/action2D1.txt", pieces[1]);
    Write(dir + "/action2D2.txt", pieces[1]);
    Write(dir + "/part.cir", pieces[2]);
    Write(dir + "/part.txt", pieces[3]);
    Write(dir + "/tex.bmp", pieces[4]);
    CEDevice picture;
    picture.SetSource("FUZZ", 0, 0, dir);
    picture.Set2D();
    picture.LoadPicture();
    double box[4];
    picture.GetBoundingRect(box);
    picture.SetFrame(2);
    return 0;
}
