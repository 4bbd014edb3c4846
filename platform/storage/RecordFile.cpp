#include "platform/storage/RecordFile.h"

#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace {
// Anything at the path counts, also a link that leads nowhere: it is not a file the game may
// silently write over.
bool Present(const std::filesystem::path& path) {
    std::error_code error;
    const auto type = std::filesystem::symlink_status(path, error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

// What is wrong with the file at `path`, or an empty string once `parse` has taken its text.
std::string ReadInto(const std::filesystem::path& path, const RecordFile::Parse& parse) {
    const std::optional<std::string> text = AtomicFile::Read(path);
    if (!text) return AtomicFile::WhyUnreadable(path);
    return parse(*text);
}
}  // namespace

RecordFile::Outcome RecordFile::Read(const std::filesystem::path& path, const Parse& parse) {
    damagedFile_.clear();
    damage_.clear();
    if (!Present(path)) return Outcome::Absent;
    const std::string problem = ReadInto(path, parse);
    if (problem.empty()) return Outcome::Usable;
    if (AtomicFile::MoveAside(path, problem).empty()) {
        damagedFile_ = path;
        damage_ = problem;
    }
    const std::filesystem::path previous = AtomicFile::PreviousOf(path);
    if (!Present(previous) || !ReadInto(previous, parse).empty()) return Outcome::Damaged;
    Log::Warning("Recovered " + path.string() + " from its previous generation " + previous.string());
    return Outcome::Recovered;
}

bool RecordFile::ReadyToWrite(const std::filesystem::path& path) {
    if (damagedFile_.empty() || damagedFile_ != path) return true;
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found ||
        !AtomicFile::MoveAside(path, damage_).empty()) {
        damagedFile_.clear();
        return true;
    }
    return false;
}
