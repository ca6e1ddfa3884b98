# SPDX-License-Identifier: MIT
if(DIMEN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# The fuzz build instruments every library and program it builds, not only the
# fuzz targets' own sources: the readers and codecs they reach carry the
# fuzzer's coverage counters and the sanitizers' checks. Only the targets link
# the fuzzer's main (fuzz/CMakeLists.txt).
if(DIMEN_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Shared libraries refuse undefined symbols, except in the fuzz build: clang puts
  # the sanitizers' runtime into the program only, and the libraries take it from there.
  set(DIMEN_NO_UNDEFINED "")
else()
  set(DIMEN_NO_UNDEFINED -Wl,--no-undefined)
endif()
