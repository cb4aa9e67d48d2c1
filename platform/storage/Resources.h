// Text resources by name: "Top200Names" or "VechicleRecordingData/dev/Level_3" names a text file,
// without its extension, below the data folder's Resources/ folder, or else below a second folder of
// resources: the driving records that the release build generates, which are too large to keep in the
// repository. A record recorded into the data folder by hand wins over the generated one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Resources {
public:
    // The text of the resource, or nullopt with a log line when there is none or the name would
    // leave Resources/ (a ".." part, an absolute name). Room for JsonReader as with TextFile::Read.
    static std::optional<std::string> LoadText(std::string_view name);
    // The file that holds the resource, or nullopt (no log line) when there is none.
    static std::optional<std::string> FindFile(std::string_view name);

    // The second folder, searched after the data folder's Resources/; empty searches none. By default
    // the build tree's generated resources (<build>/records/Resources), which may not exist.
    static const std::string& FallbackFolder();
    static void SetFallbackFolder(std::string folder);

    // Extensions a text resource may have, tried in this order.
    static constexpr const char* kTextExtensions[] = {".txt", ".json", ".csv", ".xml", ".yaml"};
};
