// Sampling is a division, not a search: the samples are evenly spaced.
#include "ai/PoseTrack.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Brings the difference into -180 to 180 before blending, so 350 to 10 turns by +20, not -340; at
// k 0.25 that gives 355.
float ShortAngleBlend(float from, float to, float k) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    float angle = std::fmod(from + delta * k, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}
} // namespace

PoseTrack::PoseTrack(const std::vector<RecordableData>* samples, float step)
    : samples_(samples), step_(std::isfinite(step) && step > 0.0f ? step : kStep) {}

float PoseTrack::duration() const {
    // The samples enclose one step fewer than their count: 101 samples at 0.02 s last 2 s.
    return size() < 2 ? 0.0f : static_cast<float>(size() - 1) * step_;
}

RecordableData PoseTrack::At(float seconds) const {
    if (empty()) return {};
    const std::vector<RecordableData>& s = *samples_;
    if (!(seconds > 0.0f)) return s.front(); // also NaN
    const float place = seconds / step_;
    // Must precede the cast and the read of s[i + 1]: it keeps i + 1 inside the list, and a single
    // sample returns here too.
    if (place >= static_cast<float>(s.size() - 1)) return s.back();
    const size_t i = static_cast<size_t>(place);
    // At 0.05 s with a 0.02 s step, place is 2.5: samples 2 and 3, blended half and half.
    const float k = place - static_cast<float>(i);
    const RecordableData& a = s[i];
    const RecordableData& b = s[i + 1];
    RecordableData pose;
    pose.position = a.position + (b.position - a.position) * k;
    for (int axis = 0; axis < 3; ++axis)
        pose.rotation[axis] = ShortAngleBlend(a.rotation[axis], b.rotation[axis], k);
    return pose;
}

void ReplayClock::Reset(float duration) {
    duration_ = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    time_ = 0.0f;
    speed_ = 1.0f;
    playing_ = true;
}

void ReplayClock::Advance(float frameSeconds) {
    if (!playing_ || !(frameSeconds > 0.0f) || !std::isfinite(frameSeconds)) return;
    // Capped so that the head lands exactly on duration_; a drive of length 0 stops at the first
    // advance.
    time_ = std::min(time_ + frameSeconds * speed_, duration_);
    if (time_ >= duration_) playing_ = false;
}

void ReplayClock::Play() {
    // Without the rewind, the next Advance would stop the clock again at once.
    if (atEnd()) time_ = 0.0f;
    playing_ = true;
}

void ReplayClock::Pause() {
    playing_ = false;
}

void ReplayClock::TogglePlay() {
    if (playing_)
        Pause();
    else
        Play();
}

bool ReplayClock::SetSpeed(float speed) {
    // Negated as a whole so that NaN, which fails both comparisons, is refused.
    if (!(speed >= kMinSpeed && speed <= kMaxSpeed)) {
        Log::Warning("ReplayClock: speed " + std::to_string(speed) + " is outside " +
                     std::to_string(kMinSpeed) + " ... " + std::to_string(kMaxSpeed) + "; it stays " +
                     std::to_string(speed_));
        return false;
    }
    speed_ = speed;
    return true;
}

void ReplayClock::Seek(float seconds) {
    // An infinite time goes to the start, not the end; playing_ stays as it was.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, duration_) : 0.0f;
}
