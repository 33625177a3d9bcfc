#pragma once

// For the engine's steps that must compile into the sample loop around them, whatever the
// compiler's own estimate of their size: a call there would cost the chain its registers.
#if defined(_MSC_VER) && !defined(__clang__)
#define VETRA_FORCE_INLINE __forceinline
#else
#define VETRA_FORCE_INLINE inline __attribute__((always_inline))
#endif
