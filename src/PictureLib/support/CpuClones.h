// A function built once per vector unit and chosen once at load for the processor it runs on.
// Under ThreadSanitizer it is built once: the loader runs the chooser before the sanitizer's
// runtime has started, and the sanitizer's hook in it ends the program.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define JORV_CPU_CLONES(...)
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define JORV_CPU_CLONES(...)
#endif
#endif

#ifndef JORV_CPU_CLONES
#define JORV_CPU_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#endif
