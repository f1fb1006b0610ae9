#pragma once
#include <gtest/gtest.h>

// The four floats of a record's colour.
inline void ExpectColour(const float* m, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(m[0], r);
    EXPECT_FLOAT_EQ(m[1], g);
    EXPECT_FLOAT_EQ(m[2], b);
    EXPECT_FLOAT_EQ(m[3], a);
}
