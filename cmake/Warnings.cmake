# SPDX-License-Identifier: MIT
# Warnings for our own targets; the core additionally rounds every
# floating-point expression exactly as written (no contraction, no fast-math).
function(dimen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

function(dimen_exact_float target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()
