// Writes the six general-lab exercise templates through the device factory and the lab writer, so
// that they always match the component folders of the installation:
//   make_lab_templates <installation bin folder> <output folder>
// Each template is a cabinet plate with its ducts and the devices of the exercise's circuit,
// placed in rows and labelled as the guide page labels them (QS, QF, KM, FR, SB, KT, SQ, M). The
// student wires them; only the motor's star links are there where the exercise leaves the motor
// box alone.
#include "common/IniFile.h"
#include "lab/core/MachineBoxLayout.h"
#include "tools/labs/LabTemplateKit.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Device {
    const char* type;
    const char* label;
};

struct Exercise {
    const char* topic;
    bool starLinked;                    // the motor's winding ends linked in star
    std::vector<std::vector<Device>> rows;  // top row first, at most five a row (the cabinet floor's width)
};

const std::vector<Exercise>& Exercises() {
    static const std::vector<Exercise> all = {
        {"CA6140Lathe", true,
         {{{"HR_31", "QS"}, {"JBK100VA", "TC"}, {"CJX2510", "KM"}, {"T1C10901", "KA1"}, {"T1C10901", "KA2"}},
          {{"JR36_20", "FR1"}, {"JR36_20", "FR2"}, {"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"LAY_Green", "SB3"}},
          {{"SwitchKey", "SA1"}, {"SwitchKey", "SA2"}, {"WH00351", "EL"}, {"B22", "HL"}},
          {{"Y355L2_2", "M1"}, {"DB_12A", "M2"}, {"DB_12A", "M3"}}}},
        {"JOG", true,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM"}},
          {{"JR36_20", "FR"}, {"LAY_Green", "SB"}, {"Y355L2_2", "M"}}}},
        {"JOGLock", true,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM"}},
          {{"JR36_20", "FR"}, {"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"Y355L2_2", "M"}}}},
        {"StartToTri", false,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM"}, {"CJX2_9(F4)", "KMY"}, {"CJX2_9(F4)", "KMD"}},
          {{"JR36_20", "FR"}, {"JS7_1A", "KT"}, {"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"Y355L2_2", "M"}}}},
        {"TravelAuto", true,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM1"}, {"CJX2_9(F4)", "KM2"}, {"JR36_20", "FR"}},
          {{"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"LAY_Green", "SB3"}, {"LX1_11K", "SQ1"}, {"LX1_11K", "SQ2"}},
          {{"Y355L2_2", "M"}}}},
        {"CwCCW", true,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM1"}, {"CJX2_9(F4)", "KM2"}},
          {{"JR36_20", "FR"}, {"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"LAY_Green", "SB3"}, {"Y355L2_2", "M"}}}},
    };
    return all;
}

constexpr double kSlot = 130, kRow = 230, kMargin = 30;

// The plate, centred on the cabinet floor: a duct along every row border and down both sides; one
// mounting area a row.
std::string LayoutText(double width, int rows) {
    std::string t = "[LAYOUT]\nPTNUM=" + std::to_string(2 * (rows + 1)) + "\n";
    const std::string left = std::to_string(-width / 2), right = std::to_string(width / 2);
    for (int r = 0; r <= rows; ++r) {
        const std::string y = std::to_string((r - rows / 2.0) * kRow);
        t += "PT" + std::to_string(2 * r + 1) + "=" + left + " " + y + " 12 12\n";
        t += "PT" + std::to_string(2 * r + 2) + "=" + right + " " + y + " 12 12\n";
    }
    // Ducts 1..rows+1 across, then the two sides of each row.
    t += "LNNUM=" + std::to_string(rows + 1 + 2 * rows) + "\n";
    for (int r = 0; r <= rows; ++r)
        t += "LN" + std::to_string(r + 1) + "=" + std::to_string(2 * r + 1) + " " + std::to_string(2 * r + 2) + "\n";
    for (int r = 0; r < rows; ++r) {
        const int left = rows + 2 + 2 * r, right = left + 1;
        t += "LN" + std::to_string(left) + "=" + std::to_string(2 * r + 1) + " " + std::to_string(2 * r + 3) + "\n";
        t += "LN" + std::to_string(right) + "=" + std::to_string(2 * r + 2) + " " + std::to_string(2 * r + 4) + "\n";
    }
    t += "FENUM=" + std::to_string(rows) + "\n";
    for (int r = 0; r < rows; ++r)
        t += "FE" + std::to_string(r + 1) + "=" + std::to_string(r + 1) + " " + std::to_string(rows + 3 + 2 * r) + " " +
             std::to_string(r + 2) + " " + std::to_string(rows + 2 + 2 * r) + "\n";
    return t;
}

bool Write(const Exercise& x, const std::string& out, CLabTemplateTool& tool) {
    CEDeviceLabModel& model = tool.Begin();
    size_t widest = 0;
    for (const auto& row : x.rows) widest = std::max(widest, row.size());
    const double width = kSlot * double(widest) + 2 * kMargin;
    const int rows = int(x.rows.size());
    const std::string layoutPath = out + "/" + x.topic + ".lot.tmp";
    {
        CIniFile text(layoutPath);
        std::FILE* f = std::fopen(layoutPath.c_str(), "w");
        if (!f) return false;
        const std::string t = LayoutText(width, rows);
        std::fwrite(t.data(), 1, t.size(), f);
        std::fclose(f);
        if (!text.ReadFile()) return false;
        auto layout = std::make_unique<CMachineBoxLayout>();
        layout->LoadLayout(text);
        model.SetLayout(std::move(layout));
    }
    std::filesystem::remove(layoutPath);
    bool ok = true;
    for (int r = 0; r < rows; ++r) {
        const auto& row = x.rows[size_t(r)];
        const double y = (rows / 2.0 - r - 0.5) * kRow;
        for (size_t i = 0; i < row.size(); ++i) {
            const double at[3] = {-width / 2 + kMargin + kSlot * (double(i) + 0.5), y, 0};
            CLibElem* e = tool.Place({row[i].type, row[i].label, at[0], at[1]});
            if (!e) {
                ok = false;
                continue;
            }
            if (x.starLinked && std::string(row[i].type) == "Y355L2_2")
                ok = tool.Wire(e, "U2", e, "V2") && tool.Wire(e, "V2", e, "W2") && ok;
        }
    }
    return ok && tool.Save(out + "/" + x.topic + ".ltl");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_lab_templates <bin folder> <output folder>\n");
        return 2;
    }
    const std::string bin = argv[1], out = argv[2];
    CLabTemplateTool tool("make_lab_templates");
    if (!tool.Start(bin)) return 1;
    std::filesystem::create_directories(out);
    bool ok = true;
    for (const Exercise& x : Exercises()) ok = Write(x, out, tool) && ok;
    return ok && !tool.Failed() ? 0 : 1;
}
