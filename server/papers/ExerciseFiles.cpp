/*
 * Reads and writes exercise records in two layouts: a list behind a head of two integers, and one
 * bare record named by a time stamp. Reading fills a list of its own and hands it over only after
 * the last record was read, so damage never leaves half a list with the caller. Both writers go
 * through WriteFileBeside with a callback that writes the content and reports failure.
 */
#include "server/papers/ExerciseFiles.h"

#include "platform/DiagnosticLog.h"
#include "platform/Paths.h"
#include "server/core/ServerPaths.h"
#include "server/papers/QuestionFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Identifier, type, three text lengths, score and picture length.
constexpr long kMinRecordBytes = 16 + 4 + 3 * 4 + 8 + 4;

// A failed fstat gives 0, so ReadExerciseFile then refuses a count above 0.
long BytesLeft(std::FILE* file) {
    struct stat st {};
    if (::fstat(fileno(file), &st) != 0) return 0;
    return long(st.st_size) - std::ftell(file);
}

}  // namespace

std::string GetExerciseFolder() { return kt::ResolvePath(kt::JoinPath(GetServerWritableFolder(), "Exe")); }

int ExerciseTypeCount(int typeNum) {
    if (typeNum > kMaxExerciseTypes)
        kt::WriteDiagnostic("exercises: " + std::to_string(typeNum) + " exercise types named, the first " +
                            std::to_string(kMaxExerciseTypes) + " are used");
    return std::clamp(typeNum, 0, kMaxExerciseTypes);
}

bool ReadExerciseFile(const std::string& path, ExerciseList& list) {
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    int32_t head[2] = {};
    if (std::fread(head, sizeof head, 1, file.get()) != 1) return false;
    const int32_t count = head[1];
    // Bounds the count before any record is allocated. A record takes at least 44 bytes: a file of
    // 100 bytes has 92 behind the head, room for two, so a count of 3 is refused.
    if (count < 0 || count > BytesLeft(file.get()) / kMinRecordBytes) return false;
    ExerciseList read;
    for (int32_t i = 0; i < count; ++i) {
        auto exercise = std::make_unique<CEkcncExeElem>();
        if (!exercise->Read(file.get())) return false;
        read.push_back(std::move(exercise));
    }
    for (auto& exercise : read) list.push_back(std::move(exercise));
    return true;
}

bool WriteExerciseFile(const std::string& path, const std::vector<const CEkcncExeElem*>& exercises) {
    return WriteFileBeside(path, [&](std::FILE* file) {
        const int32_t head[2] = {1, int32_t(exercises.size())};
        if (std::fwrite(head, sizeof head, 1, file) != 1) return false;
        // Stops at the first record that fails; an empty list writes the head alone and succeeds.
        return std::all_of(exercises.begin(), exercises.end(), [file](const CEkcncExeElem* e) { return e->Write(file); });
    });
}

bool WriteSingleExercise(const CEkcncExeElem& exercise, std::string& path, std::string stamp) {
    if (stamp.empty()) MakeTimeStampName(stamp);
    const std::string folder = kt::JoinPath(GetExerciseFolder(), "Temp");
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string target = kt::JoinPath(folder, stamp);
    if (!WriteFileBeside(target, [&](std::FILE* file) { return exercise.Write(file); })) return false;
    // Set only after the write, so a failure leaves the caller's path as it was.
    path = target;
    return true;
}
