#pragma once
// A strip of quadrilaterals between two neighbouring lines of grid nodes of a surface, sent with
// fewer vertices where the surface is flat: a pair of nodes is left out when both its nodes and
// the nodes before and after them on their lines lie at one height, with one colour and one
// normal, each line straight there. The two quadrilaterals beside the pair are then one flat
// rectangle of constant shading, so the picture stays the same with half the vertices or less;
// an uncut blank becomes a rectangle a strip.
#include <GL/gl.h>

#include <array>

struct WpStripNode {
    std::array<float, 4> colour{};
    std::array<double, 3> normal{};
    std::array<double, 3> position{};
    double height = 0;  // the up coordinate among the position's three
};

namespace wp_strip {

// b on the line from a to c and between them.
inline bool Straight(const double* a, const double* b, const double* c) {
    double u[3], v[3];
    for (int k = 0; k < 3; ++k) u[k] = b[k] - a[k], v[k] = c[k] - b[k];
    const double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2], vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    const double cc = cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2];
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2] > 0 && cc <= 1e-18 * uu * vv;
}

inline bool Alike(const WpStripNode& a, const WpStripNode& b) {
    return a.height == b.height && a.colour == b.colour && a.normal == b.normal;
}

inline bool Inside(const WpStripNode& before, const WpStripNode& node, const WpStripNode& after) {
    return Alike(before, node) && Alike(node, after) &&
           Straight(before.position.data(), node.position.data(), after.position.data());
}

inline void Send(const WpStripNode& n, bool coloured) {
    if (coloured) glColor4fv(n.colour.data());
    glNormal3dv(n.normal.data());
    glVertex3dv(n.position.data());
}

}  // namespace wp_strip

// Pairs 0 .. count-1 in one glBegin(mode) (GL_TRIANGLE_STRIP or GL_QUAD_STRIP); node(k, line,
// out) fills node k of line 0 (sent first of a pair) or line 1. Without `coloured` the nodes'
// colours are not sent (the current colour holds) but still compared.
template <class Node>
void DrawSurfaceStrip(GLenum mode, int count, bool coloured, Node node) {
    if (count <= 0) return;
    WpStripNode ring[3][2];
    auto fill = [&](int k) {
        for (int line = 0; line < 2; ++line) node(k, line, ring[k % 3][line]);
    };
    glBegin(mode);
    fill(0);
    if (count > 1) fill(1);
    for (int k = 0; k < count; ++k) {
        const WpStripNode* here = ring[k % 3];
        bool skip = false;
        if (k > 0 && k + 1 < count) {
            const WpStripNode* before = ring[(k + 2) % 3];
            const WpStripNode* after = ring[(k + 1) % 3];
            skip = wp_strip::Inside(before[0], here[0], after[0]) && wp_strip::Inside(before[1], here[1], after[1]) &&
                   wp_strip::Alike(here[0], here[1]);
        }
        if (!skip) {
            wp_strip::Send(here[0], coloured);
            wp_strip::Send(here[1], coloured);
        }
        // The slot of k - 1, judged by now.
        if (k + 2 < count) fill(k + 2);
    }
    glEnd();
}
