// The waits a routine can suspend on.
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <exception>

// Each wait records its kind and wake point in the routine's promise, reading the engine's clock
// at the moment of suspension; nothing here resumes the routine. An exception that escapes a
// routine is logged before the program ends.
void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("A routine threw an exception; stopping the program");
    std::terminate();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::GameSeconds;
    // At game time 10, a 1.5 second wait stores 11.5.
    h.promise().until = Engine::Get().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::RealSeconds;
    h.promise().until = Engine::Get().time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Frames;
    h.promise().frame = Engine::Get().time().frameCount + 1;
}
