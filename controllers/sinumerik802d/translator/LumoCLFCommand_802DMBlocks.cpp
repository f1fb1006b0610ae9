// The 802D block pass: every program line with a block appends one copy of the running block,
// jumps are followed, M2 ends the program; then the contour passes run over the list.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/BlockAxes802D.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "nc/LumoCLFCommand.h"
#include "nc/SiemensGeometry.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <cmath>

namespace {

constexpr double kDegree = 0.017453292519943295;

using namespace block802d;

bool IsPoleBlock(const Block& b) { return b.m_limitOrPole >= 110 && b.m_limitOrPole <= 112; }

// A chamfer or rounding the corner passes cut (their test of the value).
bool HasCorner(const Block& b) { return std::fabs(b.m_chamfer) >= 1e-6 || std::fabs(b.m_rounding) >= 1e-6; }

// A block whose centre the arc-centre pass works out: AR, CR or CIP.
bool NeedsCentre(const Block& b) {
    const bool arc = b.m_motion == 2 || b.m_motion == 3;
    return b.m_motion == 5 || (arc && (b.m_arProgrammed || b.m_radius > -1e10));
}

}  // namespace

void CLumoCLFCommand_802DM::ComputeEnd(Block& c, Block& r) {
    if (c.m_offsetSuppression == 53) {
        // Machine coordinates: the origin is the machine's base.
        for (int a = 0; a < 3; ++a) {
            PrevOrigin(c, a) = Origin(c, a);
            c.m_frameOffset[a] = 0;
            Origin(c, a) = m_env.offsetBase[size_t(a)];
        }
        if (c.m_motion == 1) r.m_frameKind = 0;
    }
    // A pole block's axis words place the pole, not the tool.
    if (IsPoleBlock(c)) {
        c.m_xProgrammed = c.m_yProgrammed = c.m_zProgrammed = 0;
        return;
    }
    int u = 0, v = 1, w = 2;
    Axes(c.m_plane, u, v, w);
    auto axisRule = [&](int a) {
        if (!Programmed(c, a)) return;
        if (c.m_distanceMode == 91) End(c, a) += Word(c, a);
        else End(c, a) = Origin(c, a) + Word(c, a);
    };
    if (c.m_polarAngle > -1e99) {
        const double a = c.m_polarAngle * kDegree;
        const double along = c.m_polarRadius * std::cos(a), across = c.m_polarRadius * std::sin(a);
        // G17: X by cos, Y by sin; G18: Z by cos, X by sin; G19: Y by cos, Z by sin.
        if (c.m_plane == 18) {
            End(c, 0) = across + c.m_aux[0];
            End(c, 2) = along + c.m_aux[2];
        } else if (c.m_plane == 19) {
            End(c, 2) = across + c.m_aux[2];
            End(c, 1) = along + c.m_aux[1];
        } else {
            End(c, 0) = along + c.m_aux[0];
            End(c, 1) = across + c.m_aux[1];
        }
        axisRule(w);
        return;
    }
    for (int a = 0; a < 3; ++a) axisRule(a);
}

int CLumoCLFCommand_802DM::CheckFeed(Block& c) {
    // A feed move at a programmed F of 0 (or below) never reaches its end: the control alarms
    // rather than run it. A program that writes no F keeps the feed the control had.
    const int motion = c.m_motion;
    if (motion != 1 && motion != 2 && motion != 3 && motion != 5) return 1;
    if (!c.m_feedProgrammed || c.m_feed > 0) return 1;
    int u = 0, v = 1, w = 2;
    Axes(c.m_plane, u, v, w);
    const bool circle =
        motion != 1 && (c.m_arProgrammed || std::fabs(Centre(c, u)) > 1e-9 || std::fabs(Centre(c, v)) > 1e-9);
    if (!c.m_xProgrammed && !c.m_yProgrammed && !c.m_zProgrammed && !(c.m_polarAngle > -1e99) && !circle) return 1;
    Report(kt::FormatText(NcText("LUMOCLFCommandSiemens", "FEEDNOTPOSITIVE"), {c.m_lineIndex + 1, c.m_feed}));
    return 0;
}

bool CLumoCLFCommand_802DM::CentreOnPole(Block& c, const double* start) {
    // A polar G2/G3 without a centre of its own turns about the pole its end is measured from.
    if ((c.m_motion != 2 && c.m_motion != 3) || !(c.m_polarAngle > -1e99) || c.m_arProgrammed ||
        c.m_radius > -1e10 || IsPoleBlock(c) || c.m_nonModal != -1)
        return false;
    int u = 0, v = 1, w = 2;
    Axes(c.m_plane, u, v, w);
    if (std::fabs(Centre(c, u)) > 1e-9 || std::fabs(Centre(c, v)) > 1e-9) return false;
    Centre(c, u) = c.m_aux[u] - start[u];
    Centre(c, v) = c.m_aux[v] - start[v];
    return true;
}

int CLumoCLFCommand_802DM::CheckArc(Block& c, const double* start, bool aboutPole) {
    // The control alarms rather than guess a path. An arc by its opening angle, a polar arc with
    // a centre or radius of its own and a block of a modal G2/G3 that moves neither in the plane
    // nor names a centre have rules of their own.
    if ((c.m_motion != 2 && c.m_motion != 3) || c.m_arProgrammed || (c.m_polarAngle > -1e99 && !aboutPole) ||
        c.m_nonModal != -1)
        return 1;
    int u = 0, v = 1, w = 2;
    Axes(c.m_plane, u, v, w);
    const double iu = Centre(c, u), iv = Centre(c, v);
    // A start on the pole itself has a centre all the same.
    const bool centre = aboutPole || std::fabs(iu) > 1e-9 || std::fabs(iv) > 1e-9;
    if (!Programmed(c, u) && !Programmed(c, v) && !centre) return 1;
    const int line = c.m_lineIndex + 1;
    const double du = End(c, u) - start[u], dv = End(c, v) - start[v];
    if (c.m_radius > -1e10) {
        // Short of half the chord the circle would be drawn through the chord's middle instead.
        if (std::hypot(du, dv) / 2 - std::fabs(c.m_radius) <= CLumoCLFCommand::kArcRadiusTolerance) return 1;
        Report(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCRADIUSERR"), {line, c.m_radius}));
        return 0;
    }
    if (!centre) {
        Report(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCNOCENTRE"), {line}));
        return 0;
    }
    // The chords follow the end's circle: an end off the start's circle would be drawn as a jump
    // onto another circle, not as the arc programmed.
    const double startRadius = std::hypot(iu, iv), endRadius = std::hypot(du - iu, dv - iv);
    if (std::fabs(endRadius - startRadius) <= CLumoCLFCommand::kArcEndTolerance) return 1;
    Report(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCENDERR"), {line, endRadius, startRadius}));
    return 0;
}

int CLumoCLFCommand_802DM::CheckOpeningAngle(const Block& c, bool endGiven) {
    // Past these bounds no arc can be worked out: refused, not left without a centre.
    const double ar = c.m_openingAngle;
    if (ar >= (endGiven ? siemens::kMinChordAngle : 0.0) && ar <= siemens::kMaxOpeningAngle) return 1;
    Report(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARANGLEERR"), {c.m_lineIndex + 1, ar}));
    return 0;
}

int CLumoCLFCommand_802DM::TranslateBlocks(Block start, int cursor, BlockList& target) {
    CLumoCFLBuffer_802DM* buffer = Buffer();
    if (!buffer || cursor < 0 || cursor >= buffer->GetLength()) return 0;
    auto fail = [&](const std::string& text) {
        if (!text.empty()) Report(text);
        DeleteBlocks(target);
        return 0;
    };
    Block r;
    r.m_originX = start.m_originX, r.m_originY = start.m_originY, r.m_originZ = start.m_originZ;
    r.m_prevOriginX = start.m_prevOriginX, r.m_prevOriginY = start.m_prevOriginY, r.m_prevOriginZ = start.m_prevOriginZ;
    r.m_auxInt = start.m_auxInt;
    for (int a = 0; a < 3; ++a) r.m_frameOffset[a] = start.m_frameOffset[a];
    r.m_endX = start.m_endX, r.m_endY = start.m_endY, r.m_endZ = start.m_endZ;
    r.m_x = start.m_x, r.m_y = start.m_y, r.m_z = start.m_z;
    r.m_motion = 1;
    LabelContext context;
    std::vector<double> rParams = m_r;
    std::string error;
    // The label pass's list is lent to the pass (a program has one entry per line) and given back
    // on every way out.
    struct LentLabels {
        std::vector<std::string>* owner = nullptr;
        std::vector<std::string>& labels;
        ~LentLabels() {
            if (owner) owner->swap(labels);
        }
    } lent{nullptr, context.labels};
    if (m_labelsScanned) {
        context.jumps = m_labelContexts[0].jumps;
        context.labels.swap(m_labelContexts[0].labels);
        lent.owner = &m_labelContexts[0].labels;
    } else if (!ScanLabels(context.labels, context.jumps, error)) {
        return fail(error);
    }
    buffer->IndexLines();
    int lineIndex = 0;
    Block* last = nullptr;
    // What the contour passes can act on, noted as the blocks come: a pass with nothing to do is
    // not walked over a list of a hundred thousand blocks. (A later change of an appended block
    // touches none of these words but an AR arc's radius, and that arc counts already.)
    bool corners = false, centres = false, compensation = false;
    auto append = [&](const Block& from, int line) -> Block* {
        target.push_back(std::make_unique<Block>(from));
        last = target.back().get();
        last->m_lineIndex = line;
        corners = corners || HasCorner(from);
        centres = centres || NeedsCentre(from);
        compensation = compensation || from.m_compensation != 40 || from.m_compProgrammed;
        return last;
    };
    // The path starts where the tool stands: the first block of the program has a block before
    // it, for its arc centre, its corner and its compensation.
    DeleteBlocks(target);
    for (int i = 0; i < kStartCopies; ++i) append(r, 0);
    last = nullptr;
    r.PrepareNextBlock();
    const int length = buffer->GetLength();
    std::string line;
    while (cursor < length) {
        if (target.size() > kMaxBlocks)
            return fail(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMUCHMEMORY"),
                                       {int((kMaxBlocks * sizeof(Block)) >> 20)}));
        const bool read = buffer->ReadLineAtCursor(line, cursor) != 0;
        if (read && !r.IsSkippedBlock(line)) {
            int status = 0;
            r.StripComment(line, error, status);
            if (!r.CheckLabel(line, context.labels, context.jumps, lineIndex, error)) return fail(error);
            const int jumpingLine = lineIndex;
            const int jump = HandleJump(r, line, context.labels, context.jumps, lineIndex, cursor, rParams.data(), error);
            if (jump == -1) return fail(error);
            if (jump == 1 || jump == 2) {
                // A jump before any block of the program copies the running block.
                append(last ? Block(*last) : r, jumpingLine);
                if (jump == 1) --lineIndex;
            } else {
                int program = -1, repeat = 0;
                std::string name;
                if (g_pStateParams && status != -2 && g_pStateParams->FindSubprogramCall(line, program, name, repeat))
                    return fail(NcText("802DDLG", "TIPCYC72SUB"));
                if (status != -2) {
                    r.m_lineIndex = lineIndex;
                    if (!r.ParseBlock(line, rParams.data())) return fail("");
                    if (!CheckTool(r.m_tool)) return fail("");
                    ApplyZeroOffsets(r);
                    if (r.m_cycleCode != 0 && r.m_cycleCallComplete) {
                        // The completed call runs its cycle from where the tool stands; the tool
                        // then stands where the cycle's last block ends.
                        m_cycleTarget = &target;
                        const size_t first = target.size();
                        const int cycle = RunCycle(r, lineIndex);
                        m_cycleTarget = &blocks;
                        if (cycle < 0) return fail(NcText("802DDLG", "TIPCYC72CYC"));
                        if (cycle == 0) return fail("");
                        // The cycle's feed moves run at the call's feed.
                        for (size_t k = first; k < target.size(); ++k)
                            if (!CheckFeed(*target[k])) return fail("");
                        last = target.back().get();
                        corners = centres = compensation = true;
                        r.m_cycleCode = 0;
                        r.m_cycleCallComplete = 0;
                        r.m_cycleCallText.clear();
                    } else if (r.m_cycleCode != 0) {
                        // A call still open continues on the next line: nothing moves yet.
                    } else if (r.m_frameProgrammed) {
                        for (int a = 0; a < 3; ++a) {
                            if (r.m_frameKind == 1) {
                                if (Programmed(r, a)) r.m_frameOffset[a] = Word(r, a);
                            } else if (r.m_frameKind == 2) {
                                if (Programmed(r, a)) r.m_frameOffset[a] += Word(r, a);
                            } else {
                                r.m_frameOffset[a] = 0;
                            }
                        }
                        append(r, lineIndex);
                    } else {
                        ApplyOffsetChange(r);
                        if (r.m_nonModal == 74) {
                            Block& c = *append(r, lineIndex);
                            for (int a = 0; a < 3; ++a) {
                                if (!Programmed(r, a)) continue;
                                r.m_frameOffset[a] = c.m_frameOffset[a] = 0;
                                PrevOrigin(c, a) = Origin(c, a);
                                End(c, a) = 0;
                                Origin(c, a) = 0;
                            }
                        } else if (r.m_nonModal == 75) {
                            Block& c = *append(r, lineIndex);
                            for (int a = 0; a < 3; ++a) {
                                if (!Programmed(r, a)) continue;
                                PrevOrigin(c, a) = Origin(c, a);
                                End(c, a) = Origin(c, a) = double(m_env.fixedPoint[size_t(a)]);
                            }
                        } else if (r.m_motion == 0 || r.m_motion == 1 || r.m_motion == 33) {
                            Block& c = *append(r, lineIndex);
                            ComputeEnd(c, r);
                            if (!CheckFeed(c)) return fail("");
                        } else if (r.m_motion == 2 || r.m_motion == 3 || r.m_motion == 5) {
                            Block& c = *append(r, lineIndex);
                            const double arcStart[3] = {c.m_endX, c.m_endY, c.m_endZ};
                            ComputeEnd(c, r);
                            const bool aboutPole = CentreOnPole(c, arcStart);
                            int u = 0, v = 1, w = 2;
                            Axes(c.m_plane, u, v, w);
                            // With its end given a CIP goes through its intermediate point and
                            // leaves AR aside.
                            const bool endGiven = Programmed(c, u) || Programmed(c, v);
                            if (c.m_arProgrammed && !(endGiven && c.m_motion == 5) && !CheckOpeningAngle(c, endGiven))
                                return fail("");
                            if (c.m_arProgrammed && !endGiven) {
                                // The end is the start turned about the centre by AR.
                                const double su = arcStart[u] - Origin(c, u), sv = arcStart[v] - Origin(c, v);
                                double nu = 0, nv = 0, radius = 0;
                                if (RotateAboutCentre(su, sv, su + Centre(c, u), sv + Centre(c, v), c.m_openingAngle,
                                                      c.m_motion, nu, nv, radius)) {
                                    Word(c, u) = nu, Word(c, v) = nv;
                                    Programmed(c, u) = Programmed(c, v) = 1;
                                    End(c, u) = Origin(c, u) + nu;
                                    End(c, v) = Origin(c, v) + nv;
                                    c.m_radius = radius;
                                } else {
                                    Centre(c, u) = Centre(c, v) = 0;
                                    c.m_radius = 0;
                                }
                            }
                            if (c.m_motion == 5) {
                                for (int a = 0; a < 3; ++a) {
                                    const bool given = Cip(c, a) >= -1e8;
                                    const double base = c.m_distanceMode == 91 ? arcStart[a] : Origin(c, a);
                                    Cip(c, a) = given ? base + Cip(c, a) : arcStart[a];
                                }
                            }
                            if (!CheckFeed(c) || !CheckArc(c, arcStart, aboutPole)) return fail("");
                        }
                    }
                    if (last) {
                        r.m_endX = last->m_endX, r.m_endY = last->m_endY, r.m_endZ = last->m_endZ;
                    }
                    if (r.m_mCode == 2) {
                        if (last) last->m_lineIndex = kEndOfProgram;
                        break;
                    }
                }
            }
        }
        r.PrepareNextBlock();
        ++lineIndex;
    }
    if (corners) {
        ApplyChamfers(target);
        if (!ApplyRoundings(target)) return fail("");
    }
    if (centres || &target != &blocks) ResolveArcCentres();
    else pointCount = int32_t(points.size());
    // Without G41/G42, G40 words, or corners the passes above moved, the compensation walk only
    // sets blocks that do not move in the plane to where they already stand.
    if (!compensation && !corners) return 1;
    return CompensateBlocks(target);
}
