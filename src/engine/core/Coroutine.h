#pragma once
// The only place that includes the coroutine header (libc++ 13 has only the experimental one).
#if __has_include(<coroutine>)
#include <coroutine>
namespace qh::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace qh::coro
#else
#include <experimental/coroutine>
namespace qh::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace qh::coro
#endif
