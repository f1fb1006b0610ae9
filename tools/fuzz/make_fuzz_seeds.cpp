// Writes the seeds of the fuzz programs whose input has a header or a layout that random bytes do
// not find, each made by the project's own writer of that file where it has one:
//   tools/fuzz/build.sh make_fuzz_seeds && build/fuzz/fuzz/make_fuzz_seeds tools/fuzz/seeds
// Seeds are kept small (a few rows, a few records); the fuzz programs take them as a second
// corpus folder: build/fuzz/fuzz/xls_fuzz CORPUS tools/fuzz/seeds/xls
#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "common/Jpeg.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "platform/Codepage.h"
#include "server/admin/ExamDatabase.h"
#include "server/grading/DimFeature.h"
#include "server/papers/ExerciseFiles.h"
#include "server/papers/QuestionFiles.h"
#include "server/workbook/Workbook.h"
#include "sharedlib/archive/SelfExtractor.h"
#include "state/FanucMillState.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string g_out;     // the seeds folder
std::string g_scratch; // where the writers write before a seed is made of their files

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Seed(const std::string& fuzzer, const std::string& name, const std::string& bytes) {
    fs::create_directories(g_out + "/" + fuzzer);
    std::ofstream(g_out + "/" + fuzzer + "/" + name, std::ios::binary) << bytes;
    std::cout << fuzzer << "/" << name << ": " << bytes.size() << " bytes\n";
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "@@@\n" : "") + parts[i];
    return joined;
}

// An INI file as the settings writer writes it.
std::string Ini(const std::vector<std::array<std::string, 3>>& entries) {
    const std::string path = g_scratch + "/settings.ini";
    fs::remove(path);
    CIniFile ini(path);
    for (const auto& [section, key, value] : entries) ini.SetValue(section, key, value);
    ini.WriteFile();
    return Bytes(path);
}

std::u16string Wide(const std::string& cp936) {
    std::u16string wide(cp936.size() + 1, u'\0');
    kt::AnsiToWide(cp936.c_str(), wide.data(), wide.size());
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return wide;
}

// Two sheets of an exam list: the captions as wide texts, then rows of every cell type, an ID
// number twice and one row without it.
std::string Workbook(const std::vector<std::string>& captions, int idColumn) {
    CWorkbook book;
    const char* const sheets[2] = {"class1", "\xb0\xe0\xbc\xb6" "2"};  // "class 2" in Chinese
    for (int s = 0; s < 2; ++s) {
        CWorksheet* sheet = book.AddWorksheet(sheets[s], s);
        for (size_t c = 0; c < captions.size(); ++c) sheet->Cell(0, int(c))->SetWString(Wide(captions[c]));
        const char* const ids[3] = {"370102199001011234", "370102199001011234", ""};
        for (int r = 1; r <= 3; ++r) {
            for (int c = 0; c < int(captions.size()) && c < 6; ++c) {
                CWorkbookCell* cell = sheet->Cell(r, c);
                if (c == idColumn) cell->SetWString(Wide(ids[r - 1] + std::string(s ? "9" : "")));
                else if (c % 3 == 1) cell->SetString("\xc0\xee" "Lee");  // a Chinese name and a Latin one
                else if (c % 3 == 2) cell->SetInteger(40 + r);
                else cell->SetDouble(42.5 * r);
            }
        }
    }
    const std::string path = g_scratch + "/book.xls";
    fs::remove(path);
    book.SaveAs(path);
    return Bytes(path);
}

void WorkbookSeeds() {
    Seed("xls", "two_sheets.xls", Workbook({"ID", "Name", "\xd0\xd5\xc3\xfb", "Score"}, 0));
    // The exam list import picks the list by its input's size (examinees, tickets, scores).
    for (int schema = 0; schema < kExamSchemas; ++schema) {
        std::vector<std::string> captions;
        int id = 0;
        for (int c = 0; c < ExamColumnCount(schema); ++c) {
            captions.push_back(g_FieldNames[schema][c]);
            if (captions.back() == "IDNum") id = c;
        }
        std::string occupations = Ini({{"OCCUPATION", "NUM", "2"}, {"OCCUPATION", "NAME1", "Lathe"},
                                       {"OCCUPATION", "NAME2", "\xca\xfd\xbf\xd8\xcf\xb3"}});  // CNC milling
        const std::string book = Workbook(captions, id);
        while ((occupations.size() + 4 + book.size()) % kExamSchemas != size_t(schema)) occupations += "\n";
        Seed("exam_list_import", "schema" + std::to_string(schema) + ".bin", occupations + "@@@\n" + book);
    }
}

void DatabaseSeed() {
    const std::string path = g_scratch + "/exam.db";
    fs::remove(path);
    {
        CSQLiteClass db;
        db.Open(path);
        db.Exec("PRAGMA page_size=512");
        db.CreateTable("class1", SCHEMA_EXAMINEE);
        std::vector<std::string> row(16);
        row[0] = "370102199001011234";
        row[1] = "\xc0\xee" "Lee";
        db.Insert("class1", row);
        db.CreateTable("scores", SCHEMA_SCORE);
        db.Insert("scores", {"Lee", "370102199001011234", "88", "92.5", "", ""});
    }
    Seed("exam_database", "two_tables.db", Bytes(path));
}

void OffsetSeed() {
    FanucMillOffsets offsets;
    offsets.hGeometry[1] = 125.4;
    offsets.hWear[1] = -0.02;
    offsets.dGeometry[2] = 5.0;
    offsets.dWear[3] = 0.015;
    const std::string text = FormatFanucMillOffsets(offsets);
    // The first lines: a short file reads as a whole table.
    size_t end = 0;
    for (int line = 0; line < 6; ++line) end = text.find('\n', end) + 1;
    Seed("fanuc_offset_file", "offset.dat", text.substr(0, end));
}

CEkcncQElem Question(const char* id, int type, const char* text, const char* answer, double score) {
    CEkcncQElem q;
    std::strncpy(q.m_szId.data(), id, q.m_szId.size());
    q.m_nType = type;
    q.m_pMark = std::string("Q") + id;
    q.m_pQuestion = text;
    q.m_pAnswer = answer;
    q.m_dScore = score;
    return q;
}

void PaperSeeds() {
    const CEkcncQElem a = Question("20240101080000", 0, "G00 is? A.rapid B.feed", "A", 2);
    const CEkcncQElem b = Question("20240101080001", 1, "M03 turns the spindle clockwise", "1", 1.5);
    const CEkcncQElem c = Question("20240101080002", 0, "G41 is? A.left B.right", "A", 2);
    const std::string questions = g_scratch + "/q";
    WriteQuestionFile(questions, {&a, &b, &c});
    CEkcncExeElem e1, e2;
    e1.Set("20240101080003", 0, "Face", "Face the part to Z0", "G0 X42 Z0", 0);
    e2.Set("20240101080004", 1, "Groove", "Cut a groove 3 wide", "G1 X30 F50", 0);
    const std::string exercises = g_scratch + "/e";
    WriteExerciseFile(exercises, {&e1, &e2});
    const std::string examIni = Ini({{"LIB", "LIBNUM", "1"}, {"LIB", "NAME1", "Lathe"}, {"LIB", "DIR1", "L"},
                                     {"LIB_EN", "LIBNUM", "1"}, {"LIB_EN", "NAME1", "Lathe"}, {"LIB_EN", "DIR1", "L"},
                                     {"TYPE1", "NAME", "q"}, {"TYPE2", "NAME", "q"}, {"TYPE_EN1", "COMMENT", "Choice"}});
    const std::string paperIni =
        Ini({{"PAPER", "LIBNUM", "2"}, {"LIB1", "NAME", "P"}, {"LIB2", "NAME", "Midterm"}});
    const std::string exeIni = Ini({{"TYPE", "TYPENUM", "2"}, {"TYPE1", "NAME", "q"}, {"TYPE2", "NAME", "q"},
                                    {"LIB", "LIBNUM", "1"}, {"LIB1", "NAME", "Turning"}, {"LIB1", "DIR", "L"}});
    Seed("paper_index", "one_library.bin",
         Joined({examIni, paperIni, Bytes(questions), "Final exam of the lathe course", exeIni, Bytes(exercises)}));
}

StandardRow Band(const char* mark, const std::vector<std::string>& axes) {
    StandardRow band;
    band.columns[0] = "T1";
    band.columns[1] = std::string("P:") + mark;
    for (const std::string& axis : axes) {
        StandardRow line;
        line.columns[0] = axis;
        band.children.push_back(line);
    }
    return band;
}

void StandardSeeds() {
    SetAppDirectory(g_scratch + "/server");
    for (int kind : {CKtcncDimFeature::Turning, CKtcncDimFeature::Milling}) {
        const bool milling = kind == CKtcncDimFeature::Milling;
        CKtcncDimFeature feature;
        feature.SetMachineKind(kind);
        fs::create_directories(CKtcncDimFeature::GetFolder(kind));
        feature.CreateStandard("S", "0", milling ? "0" : "", "-2");
        feature.WriteScore("100", "S");
        const std::vector<std::string> bandAxes =
            milling ? std::vector<std::string>{"X:0.02;-0.02", "Y:0.02;-0.02", "Z:0;-0.05"}
                    : std::vector<std::string>{"X:0.02;-0.02", "Z:0;-0.05"};
        std::vector<StandardRow> rows(milling ? 2 : 3);
        rows[0].columns = {"M1", milling ? "10;5;-2" : "40;;-20", "", "", ""};
        rows[1].columns = {"M2", milling ? "0;0;0" : "30;;0", milling ? "40;0;0" : "30;;-15", "", ""};
        if (!milling) rows[2].columns = {"M3", "30;;-15", "40;;-20", "5", "1"};
        for (StandardRow& row : rows) {
            row.children.push_back(Band("2", bandAxes));
            row.children.push_back(Band("5", bandAxes));
        }
        feature.SaveTree(rows, "S");
        feature.WriteIndex({"S", "Shaft 2"});
        std::string standard, index;
        CKtcncDimFeature::GetStandardPath(standard, "S", kind);
        CKtcncDimFeature::GetIndexPath(index, kind);
        // The index's section of the standards one examinee's upload is graded by.
        CIniFile ini(index);
        ini.ReadFile();
        ini.SetValue("LIST", "COUNT", "1");
        ini.SetValue("LIST", "Name0", "T");
        ini.WriteFile();
        Seed("score_standard", milling ? "milling.bin" : "turning.bin", Joined({Bytes(standard), Bytes(index)}));
    }
    SetAppDirectory({});
}

void SettingsSeed() {
    const std::string config = Ini({{"GENERAL", "LANG", "1"}, {"GENERAL", "BROADCASTDELAY", "3"},
                                    {"GENERAL", "LOGINKEY", "KTCNCSRV"}});
    const std::string general = Ini({{"GENERAL", "OEM", "0"}, {"GENERAL", "TITLE", "KorvelSoft Simulation"},
                                     {"GENERAL", "COMPANY", "KorvelSoft"}, {"GENERAL", "HTTP", "https://example.com"},
                                     {"GENERAL", "SUPPORT", "support@example.com"}});
    const std::string list = Ini({{"LANNUMS", "NAME1", "Chinese"}, {"LANNUMS", "NAME2", "English"},
                                  {"CHINESE", "FILENAME4", "srv.ini"}, {"ENGLISH", "FILENAME4", "srv.ini"}});
    const std::string texts = Ini({{"CServerDoc", "MSG_LISTENFAIL", "The port %d cannot be opened: %s"},
                                   {"CServerDoc", "MSG_DBFAIL", "refused: %s"},
                                   {"CServerDoc", "MSG_IMPORTED", "%d stored, %d refused (%.1f)"}});
    Seed("server_settings", "english.bin", Joined({config, general, list, texts}));
}

// A small colour picture (a gradient: the encoder keeps no picture larger than its pixels) as the
// program's own encoder writes it.
void JpegSeed() {
    constexpr int width = 32, height = 24;
    std::vector<unsigned char> pixels(size_t(width * height * 3));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[size_t((y * width + x) * 3)];
            p[0] = (unsigned char)(x * 8), p[1] = (unsigned char)(y * 10), p[2] = 128;
        }
    int size = 0;
    const auto jpeg = JpegEncodeToBuffer(pixels.data(), width, height, 3, size, 75);
    if (!jpeg) return;
    Seed("jpeg", "gradient_32x24.jpg", std::string(reinterpret_cast<const char*>(jpeg.get()), size_t(size)));
}

// A self-extracting archive's payload (no extractor in front): two files, one in a folder.
void SfxSeed() {
    const std::string base = g_scratch + "/setup";
    fs::create_directories(base + "/bin");
    std::ofstream(base + "/readme.txt", std::ios::binary) << "KTMAC set-up\r\n";
    std::ofstream(base + "/bin/config.ini", std::ios::binary) << "[GENERAL]\r\nLANG=1\r\n";
    CSelfExtractor archive;
    archive.SetBaseFolder(base);
    archive.AddFolderTree(base);
    const std::string path = g_scratch + "/setup.bin";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    archive.WriteArchiveBody(out, nullptr, 0);
    std::fclose(out);
    Seed("sfx", "two_files.bin", Bytes(path));
}

// A coarse milling blank as the workpiece writer writes it, in the fuzz program's short form: a
// first byte with the top bit set, the header and the first nodes, which the program repeats.
void WorkpieceSeed() {
    const int quality = g_WorkpieceQuality;
    g_WorkpieceQuality = 1;
    CMillingWorkpiece wp;
    wp.SetBlank(0, 80, 60, 30);
    const std::string bytes = wp.WpBytes();
    g_WorkpieceQuality = quality;
    Seed("wp_file", "coarse_blank.bin", "\x80" + bytes.substr(0, CMillingWorkpiece::kHeaderSize + 16 * 64));
}

// Typed texts have no writer: what a student types.
void TypedSeeds() {
    Seed("fanuc0im_typed_values", "keyins.txt", "X12.5\nZ-3.2\nY.5\nX-0.001\nP12\n3\nZ+40.\n");
    // MDA keys: characters are 0xA0 on from the blank, INPUT 0x40, cursor keys 0x00-0x3F.
    std::string keys;
    for (const std::string line : {"G0 X10 Y10", "G1 Z-2 F100", "M30"}) {
        for (const char c : line) keys += char(0xA0 + (c - 0x20));
        keys += char(0x40);
    }
    keys += std::string{char(0x00), char(0x20), char(0x50), char(0x60), char(0x30), char(0x82)};
    Seed("sinumerik802d_mda", "three_blocks.bin", keys);
    Seed("sinumerik802d_measure", "length.txt", std::string(1, char(0x04)) + "1\n1\n12.5\n0\n-20.5");
    Seed("sinumerik802d_measure", "diameter.txt", std::string(1, char(0x23)) + "1\n2\n10\n8\n35.25");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds SEEDS_FOLDER\n";
        return 2;
    }
    g_out = argv[1];
    g_scratch = (fs::temp_directory_path() / ("kt_make_fuzz_seeds_" + std::to_string(::getpid()))).string();
    fs::create_directories(g_scratch);
    WorkbookSeeds();
    DatabaseSeed();
    OffsetSeed();
    PaperSeeds();
    StandardSeeds();
    SettingsSeed();
    TypedSeeds();
    JpegSeed();
    SfxSeed();
    WorkpieceSeed();
    fs::remove_all(g_scratch);
    return 0;
}
