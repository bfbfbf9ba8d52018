// platform/replay/RecordedFiles.cpp — the files a replay names, looked for.

#include "platform/replay/RecordedFiles.h"

#include <unistd.h>

#include <filesystem>

#include "platform/Files.h"

namespace skyrend::platform::replay {

std::vector<std::string> RecordedFiles(const ReplayFile& file) {
    std::vector<std::string> names;
    ReplayDecoder decoder(file.bytes.data(), HeaderSize, file.playEnd);
    RecordAt record;
    while (decoder.Next(record)) {
        if (record.kind != FileSeen::kind) continue;
        FileSeen seen;
        ByteSource in(file.bytes.data(), record.begin, record.end);
        seen.Fields(in);
        if (seen.size || seen.hash) names.push_back(seen.file);
    }
    return names;
}

// Only asked, not read: the playback reads and compares the files anyway,
// and names those that differ.
std::string FirstMissing(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = folder + "/" + MapPath(name);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error) || ::access(path.c_str(), R_OK) != 0) return name;
    }
    return "";
}

}  // namespace skyrend::platform::replay
