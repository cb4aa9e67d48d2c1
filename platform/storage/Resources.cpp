// Resource names are checked part by part, so no name reaches outside the Resources folder.
#include "platform/storage/Resources.h"

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {
// A NUL is refused because the file is later opened through a C string, which would end there and
// lose the extension.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the first part ends at 1 and
    // start becomes 2, equal to the size, which gives an empty part and a refusal.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

std::string Folder() {
    return DataFolder::Path() + "/Resources";
}

std::string& Fallback() {
    static std::string folder = PARKYARD_GENERATED_RESOURCES_DIR;
    return folder;
}

std::optional<std::string> FindIn(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::nullopt;
    std::string stem = folder + "/" + std::string(name);
    std::error_code ec;
    // The extension is appended rather than swapped, so a dot inside the name stays. With the
    // error_code overload a failed lookup counts as a miss instead of throwing.
    for (const char* ext : Resources::kTextExtensions) {
        std::string candidate = stem + ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}
} // namespace

const std::string& Resources::FallbackFolder() {
    return Fallback();
}

void Resources::SetFallbackFolder(std::string folder) {
    Fallback() = std::move(folder);
}

std::optional<std::string> Resources::FindFile(std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    // The data folder is tried with every extension before the fallback, so a .yaml there wins
    // over a .txt in the second folder.
    if (std::optional<std::string> file = FindIn(Folder(), name)) return file;
    return FindIn(Fallback(), name);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    // FindFile makes the same check but answers nullopt for refused and missing names alike;
    // checking first gives a refused name its own error.
    if (!IsPlainName(name)) {
        Log::Error("Resources: refused the name \"" + std::string(name) +
                   "\": a resource name is a relative path inside Resources/, without \".\" or \"..\" parts");
        return std::nullopt;
    }
    std::optional<std::string> file = FindFile(name);
    if (!file) {
        Log::Warning("Resources: no text resource \"" + std::string(name) + "\" in \"" + Folder() + "\"" +
                     (Fallback().empty() ? "" : " nor in \"" + Fallback() + "\""));
        return std::nullopt;
    }
    // the fallback folder lies outside the data folder; the name was checked above
    return TextFile::ReadOutsideDataFolder(*file);
}
