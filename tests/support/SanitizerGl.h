#pragma once
// Mesa's llvmpipe compiles shaders to machine code and registers their unwind tables; with
// AddressSanitizer's slow unwinder (fast_unwind_on_malloc=0, which the sanitizer run needs to name
// the driver's own leaks) the first unwind after that deadlocks inside libgcc. Sanitizer builds
// therefore draw with Mesa's interpreting software renderer. A driver chosen by the caller stays.
#include <cstdlib>

namespace rendertest {

inline void UseInterpretingGlUnderSanitizers() {
#if defined(__SANITIZE_ADDRESS__)
    ::setenv("GALLIUM_DRIVER", "softpipe", 0);
    ::setenv("DRAW_USE_LLVM", "0", 0);
#endif
}

}  // namespace rendertest
