// platform/replay/RecordedFiles.cpp — the files a replay names, looked for.

#include "platform/replay/RecordedFiles.h"

#include "platform/Files.h"
#include "platform/replay/FileHash.h"

namespace skyrend::platform::replay {

std::vector<std::string> RecordedFiles(const ReplayFile& file) {
    std::vector<std::string> names;
    ReplayDecoder decoder(file.bytes.data(), HeaderSize, file.playEnd);
    Kind kind{};
    Answer answer;
    uint64_t offset = 0;
    while (decoder.Next(kind, answer, offset))
        if (kind == Kind::File && (answer.size || answer.hash)) names.push_back(answer.text);
    return names;
}

std::string FirstMissing(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        uint64_t size = 0, hash = 0;
        if (!HashFile(folder + "/" + MapPath(name), size, hash)) return name;
    }
    return "";
}

}  // namespace skyrend::platform::replay
