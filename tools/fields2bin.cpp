// Writes a binary data file from its field text: one field a line, "i32 <integer>", "f64 <number>"
// (little-endian) or "str <width> <text>" (the rest of the line after one blank, zero-padded to
// the width, which it must be shorter than); empty lines and lines beginning with '#' are skipped.
//   fields2bin <text> <binary>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fields2bin <text> <binary>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "fields2bin: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string out, line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        std::string kind;
        fields >> kind;
        auto put = [&out](std::uint64_t bits, int bytes) {
            for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        };
        if (kind == "i32") {
            long long v = 0;
            if (fields >> v) {
                put(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)), 4);
                continue;
            }
        } else if (kind == "str") {
            int width = 0;
            if (fields >> width && width > 0) {
                std::string text;
                if (fields.peek() == ' ') fields.get();
                std::getline(fields, text);
                if (int(text.size()) < width) {
                    out += text;
                    out.append(size_t(width) - text.size(), '\0');
                    continue;
                }
            }
        } else if (kind == "f64") {
            double v = 0;
            if (fields >> v) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &v, 8);
                put(bits, 8);
                continue;
            }
        }
        std::fprintf(stderr, "%s:%d: not a field: %s\n", argv[1], number, line.c_str());
        return 1;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return file ? 0 : 1;
}
