// A second game for the tests of two processes on one data folder: it waits until its standard input
// closes (so that several can be let go at once), opens the store in DIR, sets KEY to VALUE and says
// on standard output whether the value was saved.
//   storage_store_client DIR KEY VALUE   prints "saved" or "not saved: <the store's problem>"
#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    Log::SetEcho(false);
    char buf[64];
    while (::read(0, buf, sizeof(buf)) > 0) {
    }
    ProgressStore::Open(argv[1]);
    ProgressStore::SetInt(argv[2], std::atoi(argv[3]));
    std::string line = ProgressStore::CanSave() ? "saved" : "not saved: " + ProgressStore::SaveProblem();
    ProgressStore::Close();
    std::printf("%s\n", line.c_str());
    return 0;
}
