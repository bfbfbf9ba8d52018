// platform/replay/RecordedFiles.cpp — the files a replay names, hashed and looked for.

#include "platform/replay/RecordedFiles.h"

#include <unistd.h>
#include <xxhash.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"

namespace skyrend::platform::replay {

bool HashFile(const std::string& path, uint64_t& size, uint64_t& hash) {
    // Only a regular file: a name in a spoiled replay could lead to a device
    // or a pipe, which might never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    XXH3_state_t* state = XXH3_createState();
    XXH3_64bits_reset(state);
    std::vector<char> buffer(1 << 16);
    size = 0;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<size_t>(in.gcount());
        XXH3_64bits_update(state, buffer.data(), got);
        size += got;
    }
    const bool ok = in.eof();
    hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return ok;
}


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
