// Writes in a loop until it is killed, printing the number of each finished write on standard output.
//   storage_crash_writer store DIR   counts "n" up in the progress store in DIR (with "f" = n / 2 and
//                                    "k<n % 10>" = n), checkpointing every 25 writes
//   storage_crash_writer file DIR    rewrites DIR/record.json with CrashFileText(1), (2), ...
#include "CrashText.h"

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ProgressStore.h"
#include "platform/storage/TextFile.h"

#include <cstring>
#include <string>

#include <unistd.h>

namespace {
void Ack(int n) {
    std::string line = std::to_string(n) + "\n";
    if (::write(1, line.data(), line.size()) < 0) _exit(3);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    Log::SetEcho(false);
    std::string mode = argv[1], dir = argv[2];
    if (mode == "store") {
        if (!ProgressStore::Open(dir)) return 1;
        for (int n = ProgressStore::GetInt("n", 0) + 1;; ++n) {
            ProgressStore::SetInt("n", n);
            ProgressStore::SetFloat("f", static_cast<float>(n) * 0.5f);
            ProgressStore::SetInt("k" + std::to_string(n % 10), n);
            Ack(n);
            if (n % 25 == 0) ProgressStore::Checkpoint();
        }
    }
    if (mode == "file") {
        DataFolder::SetPath(dir);
        for (int n = 1;; ++n) {
            if (!TextFile::Write("record.json", CrashFileText(n))) return 1;
            Ack(n);
        }
    }
    return 2;
}
