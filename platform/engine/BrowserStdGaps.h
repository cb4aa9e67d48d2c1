// The parts of the standard library the game uses that the browser build's library (an older one)
// does not have yet, put in front of every source of that build only. Each is what the standard
// says, on the compiler's own built-ins; none exists on the desktop, whose library has them all.
#pragma once

#ifdef __EMSCRIPTEN__
#include <type_traits>
#include <version>

#ifndef __cpp_lib_bit_cast
#include <bit>
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif

// coroutines are still under experimental/ there, where its compiler finds them
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
#endif
