/*
 * Runs ffprobe on the first video stream, collects its key=value output in a map and converts the
 * entries to a VideoProbe. Callers should look at ok first, since the other fields are filled in
 * even when ffprobe fails.
 */
#pragma once
// What ffprobe reads of a video file: codec, size and the number of frames it decodes.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

struct VideoProbe {
    bool ok = false;
    std::string codec;
    int width = 0, height = 0;
    int frames = 0;      // decoded
    int timeLine = 0;    // frames of the time line, empty ones of gaps included
    double seconds = 0;
};

inline VideoProbe ProbeVideo(const std::string& path) {
    VideoProbe probe;
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=codec_name,width,height,nb_frames,nb_read_frames,duration -of default=nw=1 '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return probe;
    std::map<std::string, std::string> values;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        const size_t eq = text.find('=');
        // Error text arrives in the same pipe; lines without an equals sign are dropped.
        if (eq != std::string::npos) values[text.substr(0, eq)] = text.substr(eq + 1);
    }
    // pclose comes first so the pipe is closed in either case. The count must precede the lookups
    // below, because operator[] inserts missing keys.
    probe.ok = pclose(pipe) == 0 && values.count("codec_name");
    probe.codec = values["codec_name"];
    // A missing or non-numeric value, such as N/A, converts to 0.
    probe.width = std::atoi(values["width"].c_str());
    probe.height = std::atoi(values["height"].c_str());
    probe.frames = std::atoi(values["nb_read_frames"].c_str());
    probe.timeLine = std::atoi(values["nb_frames"].c_str());
    probe.seconds = std::atof(values["duration"].c_str());
    return probe;
}
