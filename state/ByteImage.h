#pragma once
// A fixed-size little-endian memory image of a record that is stored in a file as it stands, with
// typed access to fields by byte position. Reads and writes outside the image do nothing (reads
// give 0).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "images are stored little-endian as they are in memory");

template <size_t N>
class ByteImage {
public:
    static constexpr size_t kSize = N;

    template <typename T>
    T Get(size_t offset) const {
        T value{};
        if (offset <= N && sizeof(T) <= N - offset) std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
        return value;
    }
    template <typename T>
    void Set(size_t offset, T value) {
        if (offset <= N && sizeof(T) <= N - offset) std::memcpy(m_bytes.data() + offset, &value, sizeof(T));
    }

    // The file form; the reserved first four bytes are written as 0.
    std::string ToFileBytes() const {
        std::string bytes(reinterpret_cast<const char*>(m_bytes.data()), N);
        std::memset(bytes.data(), 0, N < 4 ? N : 4);
        return bytes;
    }
    // Fills the image from the start with as many bytes as there are (at most N); the rest of the
    // image is left as it was.
    void FillFrom(std::string_view bytes) {
        std::memcpy(m_bytes.data(), bytes.data(), bytes.size() < N ? bytes.size() : N);
    }

private:
    std::array<unsigned char, N> m_bytes{};
};
