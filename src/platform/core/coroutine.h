#pragma once
// The coroutine machinery, from <coroutine> where the standard library has it and from
// <experimental/coroutine> (brought into std) where it does not.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
