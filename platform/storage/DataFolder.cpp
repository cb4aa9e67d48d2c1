// The application data folder and the rule that keeps file names inside it.
#include "platform/storage/DataFolder.h"

#include "platform/engine/Log.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// Keeps the chosen folder in one static string and tests file names against it. Path reads that
// string, SetPath replaces it, and it starts as DefaultPath on first use. Folders pass through
// Absolute before they are stored, so Resolve can join or compare paths in one normalised form.
std::string& Current() {
    static std::string folder = DataFolder::DefaultPath();
    return folder;
}

std::string Absolute(std::string_view folder) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(folder), ec);
    if (ec) p = fs::path(folder);
    std::string s = p.lexically_normal().string();
    // Normalising "/data/" keeps the final slash, so it is cut here; the size test leaves the root
    // "/" whole.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// Compares whole parts, so "a/../b" matches but a file named "a..b" does not.
bool HasParentStep(const fs::path& p) {
    for (const fs::path& part : p)
        if (part == "..") return true;
    return false;
}
} // namespace

const std::string& DataFolder::Path() {
    return Current();
}

void DataFolder::SetPath(std::string_view folder) {
    Current() = Absolute(folder);
}

std::string DataFolder::DefaultPath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Drops the program name and its directory: /usr/bin/game leads to
        // /usr/share/parkyard/assets.
        fs::path installed = exe.parent_path().parent_path() / "share" / "parkyard" / "assets";
        if (fs::is_directory(installed, ec)) return Absolute(installed.string());
    }
    return Absolute(PARKYARD_SOURCE_ASSETS_DIR);
}

std::optional<std::string> DataFolder::Resolve(std::string_view path, std::string_view who) {
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        Log::Error(std::string(who) + ": refused the path \"" + std::string(path) + "\": " + why);
        return std::nullopt;
    };
    if (path.empty()) return refuse("it is empty");
    if (path.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
    fs::path p(path);
    if (HasParentStep(p)) return refuse("a \"..\" part would leave the data folder");
    if (p.is_relative()) return (fs::path(Path()) / p).lexically_normal().string();
    // With the folder /data, "/data/a/b" becomes "a/b" and passes, "/other" becomes "../other" and
    // is refused, and "/data" itself becomes "." and is refused too.
    fs::path inside = p.lexically_normal().lexically_relative(fs::path(Path()));
    if (inside.empty() || HasParentStep(inside) || inside == ".")
        return refuse("it lies outside the data folder \"" + Path() + "\"");
    return p.lexically_normal().string();
}
