// Whole-file reads, and writes by temporary file, fsync and rename.
#include "platform/storage/TextFile.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr const char* kWho = "TextFile";

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

void LogFailure(const char* what, const std::string& path, int err) {
    Log::Error(std::string(kWho) + ": " + what + " " + Quoted(path) + ": " + std::strerror(err));
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken; a call
// interrupted by a signal is repeated. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A browser's files live in memory until the page copies them into its storage: there is no disk
// to flush, and its runtime's flush would wait on the page in the middle of a frame.
int Flush(int fd) {
    return BrowserPage::kInBrowser ? 0 : ::fsync(fd);
}

// Makes the rename itself durable, not only the file's bytes.
void SyncFolder(const std::string& folder) {
    if (BrowserPage::kInBrowser) return;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

std::optional<std::string> TextFile::Read(std::string_view path, size_t maxBytes, std::string* why) {
    std::optional<std::string> full = DataFolder::Resolve(path, kWho);
    if (!full) { // Resolve has said why
        if (why) *why = std::string(kWho) + ": refused the path " + Quoted(std::string(path));
        return std::nullopt;
    }
    return ReadOutsideDataFolder(*full, maxBytes, why);
}

std::optional<std::string> TextFile::ReadOutsideDataFolder(const std::string& full, size_t maxBytes,
                                                           std::string* why) {
    // Declared before the lambda, which captures it by reference: fail closes the descriptor once
    // open has succeeded, and skips the close while it is still -1.
    int fd = -1;
    auto fail = [&](const std::string& what) {
        std::string line = std::string(kWho) + ": " + what;
        Log::Error(line);
        if (why) *why = line;
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    };
    // Opening a FIFO for reading waits for a writer, which may never come: open without waiting
    // and look at what it is first.
    fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail("cannot open " + Quoted(full) + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail(Quoted(full) + " is not a regular file");
    auto tooLong = [&](uint64_t size) {
        return fail(Quoted(full) + " is " + std::to_string(size) + " bytes long, more than the " +
                    std::to_string(maxBytes) + " bytes it may have");
    };
    // Checked before the buffer is sized, so an oversized file costs no allocation.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLong(static_cast<uint64_t>(st.st_size));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    // Reserving before the resize lets one allocation hold both the text and the spare room.
    text.reserve(static_cast<size_t>(st.st_size) + kSpareCapacity);
    text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    char more[4096];
    // The file may shrink or grow while we read; read until the end either way.
    for (;;) {
        // Bytes go straight into the string until the size fstat gave is filled, then into the
        // stack buffer. A 10-byte file fills the string, and the next read returns 0 and ends the
        // loop. Had it grown by 5, those would be appended, making got and the string's size both
        // 15, so reading goes on through the buffer.
        bool inPlace = got < text.size();
        char* into = inPlace ? text.data() + got : more;
        size_t room = inPlace ? text.size() - got : sizeof(more);
        ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot read " + Quoted(full) + ": " + std::strerror(errno));
        if (n == 0) break;
        if (!inPlace) text.append(more, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
        // The size check above saw only the length at opening; this one stops a file that grows
        // past the limit during the read.
        if (got > maxBytes) return tooLong(got);
    }
    ::close(fd);
    // If the file shrank, this cuts off the zero bytes that resize put in and no read filled.
    text.resize(got);
    // Editors on some systems start UTF-8 text with a byte-order mark; it is no part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // Text appended from a growing file may have used up the spare room, so it is restored here.
    if (text.capacity() < text.size() + kSpareCapacity) text.reserve(text.size() + kSpareCapacity);
    return text;
}

bool TextFile::Write(std::string_view path, std::string_view text) {
    std::optional<std::string> full = DataFolder::Resolve(path, kWho);
    if (!full) return false;
    return WriteOutsideDataFolder(*full, text);
}

bool TextFile::WriteOutsideDataFolder(const std::string& absolutePath, std::string_view text) {
    const std::optional<std::string> full = absolutePath;
    std::filesystem::path target(*full);
    std::string folder = target.parent_path().string();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error(std::string(kWho) + ": cannot write " + Quoted(*full) + ": the folder " + Quoted(folder) +
                   " does not exist");
        return false;
    }

    static std::atomic<unsigned> counter{0};
    std::string temp = folder + "/." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                       "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        LogFailure("cannot create", temp, errno);
        return false;
    }
    struct stat old {};
    if (::stat(full->c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777); // keep the file's permissions

    if (!WriteAll(fd, text.data(), text.size()) || Flush(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        LogFailure("cannot write", *full, err);
        return false;
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        LogFailure("cannot write", *full, err);
        return false;
    }
    if (::rename(temp.c_str(), full->c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        LogFailure("cannot replace", *full, err);
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool TextFile::Exists(std::string_view path) {
    std::optional<std::string> full = DataFolder::Resolve(path, kWho);
    if (!full) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(*full, ec);
}
