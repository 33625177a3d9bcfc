# The engine reproduces the pedal's single-precision arithmetic bit for bit, so the compiler may
# neither reassociate (fast-math) nor fuse multiply-adds (contraction): both change the results.
add_library(vetra_exact_math INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(vetra_exact_math INTERFACE -ffp-contract=off -fno-fast-math)
endif()

add_library(vetra_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(vetra_warnings INTERFACE -Wall -Wextra)
endif()
