// A drive's poses at an even step, read at any time: the pose between two samples is blended from
// both (positions straight, each angle the short way round), and a time outside the drive is held at
// its first or last pose. ReplayClock is the replay's play head: speed, pause and the stop at the end.
#pragma once

#include "ai/DrivingRecord.h"

#include <vector>

class PoseTrack {
public:
    static constexpr float kStep = 0.02f; // one sample per physics step, as the recorder takes them

    PoseTrack() = default;
    // Reads `samples` (kept by the caller, unchanged while read) at `step` seconds apart; a step that
    // is not positive and finite is taken as kStep.
    explicit PoseTrack(const std::vector<RecordableData>* samples, float step = kStep);

    // Seconds from the first sample to the last; 0 for fewer than two samples.
    float duration() const;
    bool empty() const { return !samples_ || samples_->empty(); }
    size_t size() const { return samples_ ? samples_->size() : 0; }
    // The pose at `seconds` from the first sample, clamped to the drive; the origin for an empty track.
    RecordableData At(float seconds) const;

private:
    const std::vector<RecordableData>* samples_ = nullptr;
    float step_ = kStep;
};

// The play head of a replay, in seconds of the drive. Advancing by a frame moves it by the frame
// times the speed while it plays; at the end it stops there and stops playing. Playing from the end
// starts again from the beginning.
class ReplayClock {
public:
    static constexpr float kMinSpeed = 0.25f;
    static constexpr float kMaxSpeed = 4.0f;

    // A clock at 0, playing at 1x, over a drive of `duration` seconds (below 0 or not finite: 0).
    void Reset(float duration);
    void Advance(float frameSeconds);
    void Play();
    void Pause();
    void TogglePlay();
    // Takes `speed` when it lies in [kMinSpeed, kMaxSpeed]; anything else is refused with a log line
    // and the speed stays. Returns whether it was taken.
    bool SetSpeed(float speed);
    // Moves the head to `seconds`, clamped to the drive.
    void Seek(float seconds);

    float time() const { return time_; }
    float duration() const { return duration_; }
    float speed() const { return speed_; }
    bool playing() const { return playing_; }
    bool atEnd() const { return time_ >= duration_; }

private:
    float time_ = 0.0f;
    float duration_ = 0.0f;
    float speed_ = 1.0f;
    bool playing_ = false;
};
