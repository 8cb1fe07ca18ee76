# Every target links zub::build_flags: warnings as errors, no floating-point
# contraction (a fused multiply-add would change roundings the algorithms rely
# on), and the sanitizers when ZUB_SANITIZE or ZUB_TSAN is on.
add_library(zub_build_flags INTERFACE)
add_library(zub::build_flags ALIAS zub_build_flags)
target_compile_options(zub_build_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror
  -ffp-contract=off -fno-fast-math)
if(ZUB_SANITIZE)
  target_compile_options(zub_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zub_build_flags INTERFACE -fsanitize=address,undefined)
endif()
# ThreadSanitizer cannot share a process with AddressSanitizer. Qt is not
# built for it: tests/tsan.supp names the Qt libraries whose own accesses it
# cannot follow.
if(ZUB_TSAN)
  if(ZUB_SANITIZE)
    message(FATAL_ERROR "ZUB_TSAN and ZUB_SANITIZE cannot be on in the same build")
  endif()
  target_compile_options(zub_build_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zub_build_flags INTERFACE -fsanitize=thread)
endif()
# GCC 12 reports a false -Wrestrict inside std::string concatenation at -O2
# and above (GCC bug 105329); keep it a warning there, not an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zub_build_flags INTERFACE -Wno-error=restrict)
endif()
