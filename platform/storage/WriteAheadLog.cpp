// The log's layout: a 32-byte header (magic, version, page size, checkpoint number, two salts, a
// checksum of the header), then frames of a 24-byte header (page number, database size in pages for a
// commit frame else 0, the two salts, a running checksum) and one page each. Numbers are big-endian;
// the checksum words follow the byte order named by the magic's low bit.
#include "platform/storage/WriteAheadLog.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
constexpr uint32_t kMagic = 0x377f0682;
constexpr uint32_t kVersion = 3007000;
constexpr size_t kHeaderBytes = 32, kFrameHeaderBytes = 24;

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct Checksum {
    uint32_t s0 = 0, s1 = 0;
    bool operator==(const Checksum&) const = default;

    void Add(bool bigEndianWords, const unsigned char* p, size_t n) {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            uint32_t a = bigEndianWords ? BigEndian(p + i)
                                        : uint32_t(p[i]) | (uint32_t(p[i + 1]) << 8) |
                                              (uint32_t(p[i + 2]) << 16) | (uint32_t(p[i + 3]) << 24);
            uint32_t b = bigEndianWords ? BigEndian(p + i + 4)
                                        : uint32_t(p[i + 4]) | (uint32_t(p[i + 5]) << 8) |
                                              (uint32_t(p[i + 6]) << 16) | (uint32_t(p[i + 7]) << 24);
            s0 += a + s1;
            s1 += b + s0;
        }
    }
};

// The checksum stored at `p`.
Checksum Stored(const unsigned char* p) {
    return {BigEndian(p), BigEndian(p + 4)};
}
} // namespace

WriteAheadLogReading InspectWriteAheadLog(const std::string& path) {
    WriteAheadLogReading reading;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return reading;
    unsigned char header[kHeaderBytes];
    size_t got = std::fread(header, 1, sizeof(header), f);
    uint32_t pageSize = got == sizeof(header) ? BigEndian(header + 8) : 0;
    bool bigEndianWords = (BigEndian(header) & 1) != 0;
    Checksum headerSum;
    if (got == sizeof(header)) headerSum.Add(bigEndianWords, header, 24);
    bool headerOk = got == sizeof(header) && (BigEndian(header) & ~1u) == kMagic &&
                    BigEndian(header + 4) == kVersion && pageSize >= 512 && pageSize <= 65536 &&
                    (pageSize & (pageSize - 1)) == 0 && headerSum == Stored(header + 24);
    if (!headerOk) {
        // A header shorter than its 32 bytes is a log being started; one whole but wrong, with frames
        // behind it, hides them all.
        if (got == sizeof(header) && std::fgetc(f) != EOF) {
            reading.damaged = true;
            reading.what = "its header is damaged";
        }
        std::fclose(f);
        return reading;
    }

    std::vector<unsigned char> frame(kFrameHeaderBytes + pageSize);
    Checksum running = Stored(header + 24), previousStored;
    bool chainBroken = false;
    long long frameNumber = 0, firstBad = -1;
    for (long long offset = kHeaderBytes; offset + static_cast<long long>(frame.size()) <= kInspectedBytes;
         offset += static_cast<long long>(frame.size()), ++frameNumber) {
        if (std::fread(frame.data(), 1, frame.size(), f) != frame.size()) break;
        bool ours = BigEndian(frame.data() + 8) == BigEndian(header + 16) &&
                    BigEndian(frame.data() + 12) == BigEndian(header + 20);
        bool commit = BigEndian(frame.data() + 4) != 0;
        Checksum stored = Stored(frame.data() + 16);
        // Each frame's checksum runs on from the one before, so a frame after a bad one is still
        // checked against its predecessor's stored checksum.
        Checksum sum = chainBroken ? previousStored : running;
        sum.Add(bigEndianWords, frame.data(), 8);
        sum.Add(bigEndianWords, frame.data() + kFrameHeaderBytes, pageSize);
        bool sound = ours && sum == stored;
        if (!chainBroken) {
            if (sound) {
                running = sum;
                if (commit) ++reading.readableCommits;
            } else {
                chainBroken = true;
                firstBad = frameNumber;
            }
        } else if (sound && commit) {
            ++reading.unreadableCommits;
        }
        previousStored = stored;
    }
    std::fclose(f);
    if (reading.unreadableCommits > 0) {
        reading.damaged = true;
        reading.what = "frame " + std::to_string(firstBad + 1) + " is damaged";
    }
    return reading;
}
