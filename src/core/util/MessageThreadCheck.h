#pragma once

// Classes that may only be used on the message thread say so in their
// header and check it at their public entry points with
// LULLSPAN_ASSERT_MESSAGE_THREAD. The check is compiled into debug builds
// and, through LULLSPAN_THREAD_CHECKS, into the sanitizer builds; elsewhere
// it costs nothing. Unlike JUCE's assertion it does not depend on a
// debugger being attached: a wrong caller is reported and stops the process.
#ifndef LULLSPAN_THREAD_CHECKS
 #if defined(NDEBUG) || defined(_NDEBUG)
  #define LULLSPAN_THREAD_CHECKS 0
 #else
  #define LULLSPAN_THREAD_CHECKS 1
 #endif
#endif

namespace lullspan::MessageThreadCheck
{
// What runs when an entry point is called off the message thread; file and
// line name the entry point.
using Handler = void (*) (const char* file, int line);

// True on the message thread of a live message manager, and on a thread
// that holds its lock (MessageThreadExclusion). Without a message manager
// there is no message thread, so nothing counts as it.
bool isMessageThread() noexcept;

// Runs the handler unless the caller is on the message thread or holds its
// lock.
void check (const char* file, int line);

// The default handler: writes the entry point to the standard error and
// aborts.
void abortOnWrongThread (const char* file, int line);

// Replaces the handler (null restores the default) and returns the one
// that was set. For tests, which record wrong callers instead of stopping.
Handler setHandler (Handler handler) noexcept;

// Builds with thread checks only: true when the environment variable
// LULLSPAN_UNGUARDED_HOST_CALLS is set. Host calls then no longer keep the
// message thread out (MessageThreadExclusion) and wrong callers are only
// reported, so that a self-test can show that the thread checkers find the
// races those guards prevent. Always false in other builds.
bool hostCallsUnguarded() noexcept;
} // namespace lullspan::MessageThreadCheck

#if LULLSPAN_THREAD_CHECKS
 #define LULLSPAN_ASSERT_MESSAGE_THREAD ::lullspan::MessageThreadCheck::check (__FILE__, __LINE__)
#else
 #define LULLSPAN_ASSERT_MESSAGE_THREAD ((void) 0)
#endif
