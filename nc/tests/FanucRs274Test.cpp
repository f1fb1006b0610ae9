// Plain G00/G01/G02/G03 milling programs in G17, G18 and G19 side by side with LinuxCNC's rs274
// interpreter, which reads the same words for these: every move ends where rs274's does, of the
// same kind, and every arc point lies on rs274's circle and runs its way round. The drilling
// cycles whose meaning both share (G81, G82, G85, G86, and G84 and G89 returning to the R level,
// with G98 / G99 and repetitions) visit the same places, moving up and down in the same way with
// the spindle turning the same way and dwelling at the same places. Skipped when rs274 is not
// installed; a run of it that fails is a failure.
#include "nc/tests/FanucExecutorFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace {

constexpr double kPi = 3.141592653589793;

struct Move {
    int kind = 0;  // 0 rapid, 1 feed, 2 clockwise arc, 3 counter-clockwise arc
    double end[3] = {0, 0, 0};
    double centre[3] = {0, 0, 0};  // arcs, in X Y Z (the normal axis unused)
    int plane = 17;
    int spindle = 0;     // while moving: 0 stopped, 1 clockwise, 2 counter-clockwise
    bool dwell = false;  // a dwell follows
};

// How a run of rs274 went: absent (not on the PATH), failed (with what it said), or done.
struct Rs274Run {
    bool absent = false;
    std::string failure;  // empty when it ran to its end
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The motions rs274 reports, in order. rs274 maps its tool table through ~/.tool.mmap, which every
// run truncates: runs side by side under one HOME crash each other with SIGBUS, so each run has a
// HOME of its own.
Rs274Run RunRs274(const std::string& program, std::vector<Move>& moves) {
    Rs274Run run;
    if (std::system("command -v rs274 >/dev/null 2>&1") != 0) {
        run.absent = true;
        return run;
    }
    char dir[] = "/tmp/kt-rs274-XXXXXX";
    if (!mkdtemp(dir)) {
        run.failure = "no scratch folder for rs274";
        return run;
    }
    const std::string ngc = std::string(dir) + "/p.ngc", tools = std::string(dir) + "/tool.tbl",
                      out = std::string(dir) + "/out.txt", err = std::string(dir) + "/err.txt";
    std::ofstream(ngc) << program;
    std::ofstream(tools) << "T1 P1 D0 Z0 ;\n";
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0) environment.emplace_back(*e);
    environment.push_back(std::string("HOME=") + dir);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char* const args[] = {"rs274", "-t", tools.c_str(), "-n", "0", ngc.c_str(), out.c_str(), nullptr};
    pid_t pid = 0;
    int status = 0;
    const int spawned = posix_spawnp(&pid, "rs274", &actions, nullptr, const_cast<char* const*>(args), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) run.failure = std::string("rs274 could not be started: ") + std::strerror(spawned);
    else if (waitpid(pid, &status, 0) != pid) run.failure = "rs274 was lost while it ran";
    else if (WIFSIGNALED(status)) run.failure = "rs274 ended on signal " + std::to_string(WTERMSIG(status));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.failure = "rs274 exited with " + std::to_string(WEXITSTATUS(status));
    if (!run.failure.empty()) run.failure += "; it said: " + ReadAll(err);
    std::ifstream in(out);
    std::string line;
    int plane = 17, spindle = 0;
    while (std::getline(in, line)) {
        auto numbers = [&](size_t open) {
            std::vector<double> v;
            std::string rest = line.substr(open + 1);
            for (char& c : rest)
                if (c == ',' || c == ')') c = ' ';
            std::istringstream s(rest);
            for (double d; s >> d;) v.push_back(d);
            return v;
        };
        if (line.find("START_SPINDLE_CLOCKWISE") != std::string::npos) spindle = 1;
        else if (line.find("START_SPINDLE_COUNTERCLOCKWISE") != std::string::npos) spindle = 2;
        else if (line.find("STOP_SPINDLE_TURNING") != std::string::npos) spindle = 0;
        if (size_t at = line.find("DWELL("); at != std::string::npos && !moves.empty() && numbers(at + 5).at(0) > 0)
            moves.back().dwell = true;
        if (line.find("SELECT_PLANE(CANON_PLANE_XY)") != std::string::npos) plane = 17;
        else if (line.find("SELECT_PLANE(CANON_PLANE_XZ)") != std::string::npos) plane = 18;
        else if (line.find("SELECT_PLANE(CANON_PLANE_YZ)") != std::string::npos) plane = 19;
        const bool traverse = line.find("STRAIGHT_TRAVERSE(") != std::string::npos;
        const bool feed = line.find("STRAIGHT_FEED(") != std::string::npos;
        if (traverse || feed) {
            const std::vector<double> v = numbers(line.find('('));
            Move m;
            m.kind = traverse ? 0 : 1;
            m.spindle = spindle;
            for (int a = 0; a < 3; ++a) m.end[a] = v.at(size_t(a));
            moves.push_back(m);
        } else if (size_t at = line.find("ARC_FEED("); at != std::string::npos) {
            // first end, second end, first centre, second centre, rotation, normal end; the first
            // and second axes are X, Y (XY), Z, X (XZ), Y, Z (YZ).
            const std::vector<double> v = numbers(at + 8);
            const int h = plane == 17 ? 0 : plane == 18 ? 2 : 1, vAxis = plane == 17 ? 1 : plane == 18 ? 0 : 2;
            const int n = 3 - h - vAxis;
            Move m;
            m.plane = plane;
            m.kind = v.at(4) < 0 ? 2 : 3;
            m.end[h] = v[0];
            m.end[vAxis] = v[1];
            m.end[n] = v[5];
            m.centre[h] = v[2];
            m.centre[vAxis] = v[3];
            moves.push_back(m);
        }
    }
    std::remove(ngc.c_str());
    std::remove(tools.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    std::remove((std::string(dir) + "/.tool.mmap").c_str());
    rmdir(dir);
    return run;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// Random moves in one plane and distance mode: rapids, feeds, arcs by centre and by radius.
std::string RandomProgram(int plane, bool incremental, unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-50, 50), unit(0, 1);
    const int h = plane == 17 ? 0 : plane == 18 ? 2 : 1, v = plane == 17 ? 1 : plane == 18 ? 0 : 2;
    const int n = 3 - h - v;
    const char letters[3] = {'X', 'Y', 'Z'};
    const char centreLetters[3] = {'I', 'J', 'K'};
    auto round4 = [](double x) { return std::round(x * 10000) / 10000; };
    double at[3] = {0, 0, 0};
    std::string text = "G21 G" + std::to_string(plane) + (incremental ? " G91" : " G90") + " G94 F300.\n";
    for (int k = 0; k < count; ++k) {
        const int kind = int(unit(random) * 4);
        double to[3] = {at[0], at[1], at[2]};
        std::string line;
        if (kind < 2) {
            for (int a = 0; a < 3; ++a) to[a] = round4(coordinate(random));
            line = kind == 0 ? "G00" : "G01";
        } else {
            const bool clockwise = unit(random) < 0.5;
            line = clockwise ? "G02" : "G03";
            const double radius = round4(1 + unit(random) * 30);
            if (kind == 2) {
                // Centre at a rounded offset, the end on the circle (rounded, well within rs274's
                // tolerance of the two radii); now and then a whole circle or a helix.
                const double angle = unit(random) * 2 * kPi;
                double c[3] = {at[0], at[1], at[2]};
                c[h] = round4(at[h] - radius * std::cos(angle));
                c[v] = round4(at[v] - radius * std::sin(angle));
                const double r = std::hypot(at[h] - c[h], at[v] - c[v]);
                if (unit(random) > 0.1) {
                    const double endAngle = unit(random) * 2 * kPi;
                    to[h] = round4(c[h] + r * std::cos(endAngle));
                    to[v] = round4(c[v] + r * std::sin(endAngle));
                }
                if (unit(random) < 0.3) to[n] = round4(coordinate(random));
                for (int a : {h, v}) line += std::string(" ") + centreLetters[a] + Number(c[a] - at[a]);
            } else {
                // An end within the circle's reach; the sign of R picks the short or the long arc.
                const double angle = unit(random) * 2 * kPi, chord = radius * (0.1 + 1.8 * unit(random));
                to[h] = round4(at[h] + chord * std::cos(angle));
                to[v] = round4(at[v] + chord * std::sin(angle));
                line += " R" + Number(unit(random) < 0.5 ? radius : -radius);
            }
        }
        std::string words;
        for (int a = 0; a < 3; ++a)
            words += std::string(" ") + letters[a] + Number(incremental ? round4(to[a] - at[a]) : to[a]);
        // The words first, the arc's centre or radius after them.
        const size_t space = line.find(' ');
        text += line.substr(0, std::min(space, line.size())) + words + (space == std::string::npos ? "" : line.substr(space)) + "\n";
        for (int a = 0; a < 3; ++a) at[a] = incremental ? at[a] + round4(to[a] - at[a]) : to[a];
    }
    return text + "M30\n";
}

class FanucRs274Test : public FanucExecutorTest {
protected:
    void Compare(const std::string& program, const std::string& what) {
        std::vector<Move> theirs;
        const Rs274Run run = RunRs274(program, theirs);
        if (run.absent) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
        ASSERT_EQ(run.failure, "") << what;
        // One move a line between the set-up line and M30: rs274 took every one.
        const size_t lines = size_t(std::count(program.begin(), program.end(), '\n'));
        ASSERT_EQ(theirs.size(), lines - 2) << what;
        const auto& points = Points(program);
        // Our points by line; line 0 is the set-up line, lines 1 ... are the moves.
        std::vector<std::vector<Point>> byLine(theirs.size() + 1);
        for (const Point& p : points) {
            const int line = LineOf(p.m_nLine);
            if (line >= 1 && size_t(line) <= theirs.size()) byLine[size_t(line)].push_back(p);
        }
        double start[3] = {0, 0, 0};
        for (size_t k = 0; k < theirs.size(); ++k) {
            const Move& m = theirs[k];
            const std::string where = what + " move " + std::to_string(k + 1);
            const auto& ours = byLine[k + 1];
            ASSERT_FALSE(ours.empty()) << where;
            const Point& end = ours.back();
            ExpectAt(end, {m.end[0], m.end[1], m.end[2]}, where, 1e-4);
            EXPECT_EQ(end.m_anModal[Point::MOTION], m.kind) << where;
            if (m.kind >= 2) {
                const int h = m.plane == 17 ? 0 : m.plane == 18 ? 2 : 1, v = m.plane == 17 ? 1 : m.plane == 18 ? 0 : 2;
                const double r = std::hypot(m.end[h] - m.centre[h], m.end[v] - m.centre[v]);
                double previous = std::atan2(start[v] - m.centre[v], start[h] - m.centre[h]);
                double turned = 0;
                for (const Point& p : ours) {
                    const double xyz[3] = {p.m_dX, p.m_dY, p.m_dZ};
                    EXPECT_NEAR(std::hypot(xyz[h] - m.centre[h], xyz[v] - m.centre[v]), r, 3e-4) << where;
                    const double angle = std::atan2(xyz[v] - m.centre[v], xyz[h] - m.centre[h]);
                    double step = std::remainder(angle - previous, 2 * kPi);
                    if (std::fabs(step) > 1e-9) {
                        EXPECT_EQ(step < 0, m.kind == 2) << where;
                    }
                    turned += step;
                    previous = angle;
                }
                // Chords of at most the tolerance: at least sweep / acos(1 - t / r) points.
                const double sweep = std::fabs(turned);
                EXPECT_GE(double(ours.size()), std::floor(sweep / std::acos(1 - 0.05 / r))) << where;
            }
            for (int a = 0; a < 3; ++a) start[a] = m.end[a];
        }
        EXPECT_EQ(Boxes(), 0u) << Texts();
    }
};

TEST_F(FanucRs274Test, HandWrittenMoves) {
    const char* programs[] = {
        "G21 G17 G90 G94 F300.\nG00 X10. Y5.\nG01 X20. Y5. Z-1.\nG02 X30. Y15. I10. J0\nG03 X20. Y25. R10.\n"
        "G02 X20. Y25. I0 J-10.\nG03 X10. Y15. R-10.\nG01 X0 Y0 Z0\nM30\n",
        "G21 G18 G90 G94 F300.\nG00 X10. Z0\nG02 X20. Z-10. I0 K-10.\nG03 X30. Z0 R10.\nG02 X30. Z0 I5. K0\n"
        "G03 X40. Y5. Z10. R-10.\nM30\n",
        "G21 G19 G90 G94 F300.\nG00 Y10. Z0\nG03 Y20. Z10. J0 K10.\nG02 Y30. Z0 R10.\nG03 Y30. Z0 J-5. K0\n"
        "G02 X-5. Y40. Z10. R-10.\nM30\n",
        "G21 G17 G91 G94 F300.\nG00 X5. Y5.\nG02 X10. Y0 I5. J0\nG03 X-10. Y0 R5.\nG01 Z-2.\nG03 X0 Y0 I0 J5.\nM30\n",
    };
    int k = 0;
    for (const char* program : programs) {
        Compare(program, "program " + std::to_string(++k));
        if (IsSkipped() || HasFatalFailure()) return;
    }
}

TEST_F(FanucRs274Test, RandomMovesInEveryPlane) {
    for (int plane : {17, 18, 19})
        for (bool incremental : {false, true}) {
            const std::string program = RandomProgram(plane, incremental, unsigned(plane * 2 + incremental), 150);
            Compare(program, "G" + std::to_string(plane) + (incremental ? " G91" : " G90"));
            if (IsSkipped() || HasFailure()) return;
        }
}


// A drilling path as places visited: consecutive points at one place make one, and a move that
// goes on straight up or down in the same way as the one before is one move with it.
struct Visit {
    double at[3];
    int kind;
    int spindle;
    bool dwell;
};

std::vector<Visit> Simplify(std::vector<Visit> path) {
    std::vector<Visit> out;
    for (const Visit& v : path) {
        if (!out.empty()) {
            Visit& last = out.back();
            if (std::hypot(v.at[0] - last.at[0], v.at[1] - last.at[1], v.at[2] - last.at[2]) < 1e-6) {
                last.dwell = last.dwell || v.dwell;
                continue;
            }
            if (out.size() >= 2) {
                const Visit& before = out[out.size() - 2];
                const bool vertical = std::hypot(v.at[0] - last.at[0], v.at[1] - last.at[1]) < 1e-6 &&
                                      std::hypot(last.at[0] - before.at[0], last.at[1] - before.at[1]) < 1e-6;
                if (vertical && !last.dwell && v.kind == last.kind && v.spindle == last.spindle &&
                    (v.at[2] - last.at[2]) * (last.at[2] - before.at[2]) > 0) {
                    last.at[2] = v.at[2];
                    last.dwell = v.dwell;
                    continue;
                }
            }
        }
        out.push_back(v);
    }
    return out;
}

TEST_F(FanucRs274Test, DrillingCycles) {
    struct Pair {
        const char* ours;
        const char* theirs;
    };
    const Pair programs[] = {
        {"G21 G17 G90 G94 F300. S500 M03\nG00 X0 Y0 Z10.\nG98 G81 X10. Y5. R2. Z-5.\nX20.\n"
         "G99 G82 X30. R2. Z-5. P500\nX40.\nG80 G00 Z10.\nG98 G85 X50. R2. Z-5.\nG99 X60.\nG80 G00 Z10.\nG98 G86 X70. R2. Z-5.\n"
         "G99 G89 X80. R2. Z-5. P300\nG80 G00 Z10.\nG99 G84 X90. R2. Z-5.\nG80 G00 Z10.\nM30\n",
         "G21 G17 G90 G94 F300. S500 M03\nG00 X0 Y0 Z10.\nG98 G81 X10. Y5. R2. Z-5.\nX20.\n"
         "G99 G82 X30. R2. Z-5. P0.5\nX40.\nG80 G00 Z10.\nG98 G85 X50. R2. Z-5.\nG99 X60.\nG80 G00 Z10.\nG98 G86 X70. R2. Z-5. P0\n"
         "G99 G89 X80. R2. Z-5. P0.3\nG80 G00 Z10.\nG99 G84 X90. R2. Z-5.\nG80 G00 Z10.\nM30\n"},
        {"G21 G17 G90 G94 F300. S500 M03\nG00 X0 Y0 Z10.\nG91 G98 G81 X10. R-8. Z-7. K3\n"
         "G90 G80 G00 X0 Y20. Z10.\nG91 G99 G82 X10. Y5. R-8. Z-7. P200 K3\nG90 G80 G00 Z10.\nM30\n",
         "G21 G17 G90 G94 F300. S500 M03\nG00 X0 Y0 Z10.\nG91 G98 G81 X10. R-8. Z-7. L3\n"
         "G90 G80 G00 X0 Y20. Z10.\nG91 G99 G82 X10. Y5. R-8. Z-7. P0.2 L3\nG90 G80 G00 Z10.\nM30\n"},
    };
    int k = 0;
    for (const Pair& p : programs) {
        const std::string what = "program " + std::to_string(++k);
        std::vector<Move> moves;
        const Rs274Run run = RunRs274(p.theirs, moves);
        if (run.absent) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
        ASSERT_EQ(run.failure, "") << what;
        std::vector<Visit> theirs = {{{0, 0, 0}, 0, 0, false}};
        for (const Move& m : moves) theirs.push_back({{m.end[0], m.end[1], m.end[2]}, m.kind, m.spindle, m.dwell});
        std::vector<Visit> ours;
        for (const Point& pt : Points(p.ours))
            ours.push_back({{pt.m_dX, pt.m_dY, pt.m_dZ}, pt.m_anModal[Point::MOTION], pt.m_nSpindle, pt.m_dDwell > 0});
        theirs = Simplify(theirs);
        ours = Simplify(ours);
        auto dump = [](const std::vector<Visit>& v) {
            std::string t;
            for (const Visit& x : v)
                t += std::to_string(x.at[0]) + "," + std::to_string(x.at[1]) + "," + std::to_string(x.at[2]) + " k" +
                     std::to_string(x.kind) + " s" + std::to_string(x.spindle) + (x.dwell ? " D" : "") + "\n";
            return t;
        };
        ASSERT_EQ(ours.size(), theirs.size()) << what << "\nours\n" << dump(ours) << "theirs\n" << dump(theirs);
        for (size_t n = 1; n < ours.size(); ++n) {
            const std::string where = what + " place " + std::to_string(n);
            const Visit &a = ours[n], &b = theirs[n], &from = ours[n - 1];
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(a.at[axis], b.at[axis], 1e-6) << where;
            EXPECT_EQ(a.dwell, b.dwell) << where;
            // Moves between the holes may differ in kind; up and down they agree.
            if (std::hypot(a.at[0] - from.at[0], a.at[1] - from.at[1]) < 1e-6) {
                EXPECT_EQ(a.kind, b.kind) << where;
                EXPECT_EQ(a.spindle, b.spindle) << where;
            }
        }
        EXPECT_EQ(Boxes(), 0u) << Texts();
    }
}

}  // namespace
