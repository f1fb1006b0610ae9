#pragma once
// Streams for the paper tests: byte strings built field by field, the fixture files, and a paper
// read from bytes.
#include "exam/paper/EkcncPaper.h"
#include "sharedlib/tests/ExamRecordBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace paper_test {

using Stream = lumotest::RecordBytes;

inline std::string Fixture(const char* name) {
    std::ifstream in(std::string(KT_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A temporary file holding the bytes, rewound.
inline std::FILE* Open(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

inline int ReadPaper(CEkcncPaper& paper, const std::string& bytes, bool answered = true) {
    std::FILE* f = Open(bytes);
    const int result = paper.Read(f, answered);
    std::fclose(f);
    return result;
}

inline int ReadList(CEkcncPaper& paper, const std::string& bytes) {
    std::FILE* f = Open(bytes);
    const int result = paper.ReadQuestionList(f);
    std::fclose(f);
    return result;
}

inline std::string Written(CEkcncPaper& paper, const std::string& login) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(paper.Write(f, login));
    std::string out(size_t(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(out.data(), 1, out.size(), f), out.size());
    std::fclose(f);
    return out;
}

}  // namespace paper_test
