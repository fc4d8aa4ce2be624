// The engine's one precondition check. A broken precondition is a programming fault, never bad input
// (outside input is refused through Result<T>): in a build with assertions it prints where and why, then
// aborts, so a test or a debugger stops at the call that broke it. Builds with NDEBUG drop the check (the
// condition is not evaluated) unless ENGINE_ASSERTIONS is defined; define ENGINE_ASSERT before this header
// to replace it.
#pragma once

namespace engine::detail {
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine::detail

#ifndef ENGINE_ASSERT
#if !defined(NDEBUG) || defined(ENGINE_ASSERTIONS)
#define ENGINE_ASSERT(cond, message) \
    ((cond) ? void(0) : ::engine::detail::AssertionFailed(#cond, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(cond, message) ((void)sizeof(!(cond)))
#endif

#endif
