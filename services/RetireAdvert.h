// Adverts that the game replaces from inside one of their own handlers (a closed interstitial asks
// for the next one) are released at the next frame, never while that handler still runs.
#pragma once

#include "platform/services/MainThreadQueue.h"

#include <memory>
#include <utility>

template <class T> void RetireAdvert(std::shared_ptr<T> old) {
    if (old) MainThreadQueue::Get().Post([old = std::move(old)] {});
}
