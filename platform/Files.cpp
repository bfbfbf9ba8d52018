// platform/Files.cpp — POSIX file reading for both back-ends.

#include "platform/Files.h"

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace skyrend::platform {

namespace {

int RuntimeCode(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return ErrorFileNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
            return ErrorAccessDenied;
        default:
            return err > 0 ? err : 1;
    }
}

}  // namespace

std::string MapPath(const std::string& name) {
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

namespace {
std::function<void(const std::string&)>& FileOpenObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}
}  // namespace

void SetFileOpenObserver(std::function<void(const std::string& name)> observer) {
    FileOpenObserver() = std::move(observer);
}

std::unique_ptr<ReadFile> OpenFileRead(const std::string& name, int& error) {
    error = 0;
    // Without O_NONBLOCK a named pipe with no writer would hold the open
    // (and the game) forever; it is refused below like any file that is not
    // a plain file, and the flag is cleared for what is read.
    int fd = ::open(MapPath(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = RuntimeCode(errno);
        return nullptr;
    }
    auto refuse = [fd, &error](int code) {
        error = code;
        ::close(fd);
        return nullptr;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(RuntimeCode(errno));
    // A folder, a pipe or a device cannot be read as a file.
    if (!S_ISREG(st.st_mode)) return refuse(ErrorAccessDenied);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(RuntimeCode(errno));
    // Deny writers that honour locks; a file we cannot lock is still read.
    (void)::flock(fd, LOCK_SH | LOCK_NB);
    if (FileOpenObserver()) FileOpenObserver()(name);
    return std::unique_ptr<ReadFile>(new ReadFile(fd, static_cast<int64_t>(st.st_size)));
}

ReadFile::~ReadFile() {
    if (fd_ >= 0) ::close(fd_);
}

long ReadFile::Read(void* buffer, size_t count, int& error) {
    error = 0;
    size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = RuntimeCode(errno);
            return -1;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    position_ += static_cast<int64_t>(done);
    return static_cast<long>(done);
}

bool ReadFile::Seek(int64_t position) {
    if (position < 0 || ::lseek(fd_, position, SEEK_SET) < 0) return false;
    position_ = position;
    return true;
}

bool ReadFile::Close(int& error) {
    error = 0;
    if (fd_ < 0) return true;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        error = RuntimeCode(errno);
        return false;
    }
    return true;
}

bool FingerprintFile(const std::string& name, uint64_t& size, uint64_t& hash) {
    // Only a plain file: a name in a spoiled replay could lead to a device
    // or a pipe, which might never end.
    const std::string path = MapPath(name);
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

// Only asked, not read: a playback reads and compares the files anyway, and
// names those that differ.
std::string FirstMissing(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = folder + "/" + MapPath(name);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error) || ::access(path.c_str(), R_OK) != 0) return name;
    }
    return "";
}

}  // namespace skyrend::platform
