// Resource names are checked part by part, so no name reaches outside the Resources folder.
#include "platform/storage/Resources.h"

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

#include <filesystem>
#include <system_error>

namespace {
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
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
} // namespace

std::optional<std::string> Resources::FindFile(std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    std::string stem = Folder() + "/" + std::string(name);
    std::error_code ec;
    for (const char* ext : kTextExtensions) {
        std::string candidate = stem + ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsPlainName(name)) {
        Log::Error("Resources: refused the name \"" + std::string(name) +
                   "\": a resource name is a relative path inside Resources/, without \".\" or \"..\" parts");
        return std::nullopt;
    }
    std::optional<std::string> file = FindFile(name);
    if (!file) {
        Log::Warning("Resources: no text resource \"" + std::string(name) + "\" in \"" + Folder() + "\"");
        return std::nullopt;
    }
    return TextFile::Read(*file);
}
