#pragma once
// The 4 x 4 matrices of the lab's GL renderer, column-major as OpenGL keeps them.
namespace lab_gl {

inline constexpr double kPi = 3.14159265358979323846;

// a * b.
inline void Multiply(const double a[16], const double b[16], double out[16]) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

}  // namespace lab_gl
