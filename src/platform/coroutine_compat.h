// The one place that names the standard coroutine header, so that older standard libraries
// (which only have the experimental one) can be served here.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace ember::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace ember::co
#else
#include <experimental/coroutine>
namespace ember::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ember::co
#endif
