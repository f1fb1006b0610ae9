#pragma once
// One exercise the teacher sends to the students: identifier, type, three texts (the window shows
// the first as the title and the second as the exercise text), marks and a picture file image.
// The stream record is little-endian: the identifier (16 bytes), the type (int32), each text as an
// int32 length and its bytes, the marks (double), the picture length (int32) and its bytes.
#include "state/PictureFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CEkcncExeElem {
public:
    // Lengths read from a stream beyond these are refused as damaged.
    static constexpr int32_t kMaxTextBytes = 4 << 20;
    static constexpr int32_t kMaxPictureBytes = kMaxPictureFileBytes;

    CEkcncExeElem() = default;
    virtual ~CEkcncExeElem() = default;
    CEkcncExeElem(const CEkcncExeElem&) = default;
    CEkcncExeElem& operator=(const CEkcncExeElem&) = default;

    void Clear();
    // One record; false (the element cleared) for a short, damaged or oversized record.
    bool Read(std::FILE* file);
    bool Write(std::FILE* file) const;
    // The same record through the framework's file object, which is the same stream here.
    bool ReadArchived(std::FILE* file) { return Read(file); }
    bool WriteArchived(std::FILE* file) const { return Write(file); }
    // False and no change when text 2 or text 3 is empty; an empty text 1 keeps the old one.
    bool SetTexts(const std::string& text1, const std::string& text2, const std::string& text3, double score);
    // False and no change unless the identifier has exactly 14 characters; then as SetTexts (the
    // identifier stays set even when the texts are refused).
    bool Set(const std::string& id, int32_t type, const std::string& text1, const std::string& text2,
             const std::string& text3, double score);

    std::string GetId() const { return m_id; }
    int32_t GetType() const { return m_type; }
    double GetScore() const { return m_score; }
    const std::string& GetTitle() const { return m_text1; }
    const std::string& GetText() const { return m_text2; }
    const std::string& GetText3() const { return m_text3; }
    const std::vector<unsigned char>& GetPicture() const { return m_picture; }
    void SetPicture(std::vector<unsigned char> picture) { m_picture = std::move(picture); }
    // Drops the picture and takes the whole file in its place (an empty path: none); false with an
    // error box when the file cannot be read.
    bool LoadPicture(const std::string& path);

private:
    std::string m_id;
    int32_t m_type = 0;
    double m_score = 0.0;
    std::string m_text1, m_text2, m_text3;
    std::vector<unsigned char> m_picture;
};
