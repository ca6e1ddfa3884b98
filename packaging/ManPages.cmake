# SPDX-License-Identifier: MIT
# The man pages of dimen-host and dimen-cli, written from the built programs' --help output (HelpToMan.cmake)
# into ${CMAKE_BINARY_DIR}/share/man/man1, gzip-compressed when gzip is at hand. Sets DIMEN_MAN_PAGES.
find_program(DIMEN_GZIP gzip)
set(DIMEN_MAN_DIR ${CMAKE_BINARY_DIR}/share/man/man1)
set(DIMEN_MAN_PAGES)

# dimen_man_page(TARGET "summary for the NAME line")
function(dimen_man_page target summary)
  set(page ${DIMEN_MAN_DIR}/${target}.1)
  set(extra ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${target}.extra.roff)
  set(commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIMEN_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${target} -DSUMMARY=${summary}
            -DVERSION=${PROJECT_VERSION} -DEXTRA=${extra} -DOUTPUT=${page}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/HelpToMan.cmake)
  set(installed ${page})
  if(DIMEN_GZIP)
    # -n: no name or time stamp inside, so the package builds the same bytes twice.
    list(APPEND commands COMMAND ${DIMEN_GZIP} -9nf ${page})
    set(installed ${page}.gz)
  endif()
  add_custom_command(OUTPUT ${installed} ${commands}
    DEPENDS ${target} ${extra} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/HelpToMan.cmake
    COMMENT "Writing the man page of ${target}"
    VERBATIM)
  set(DIMEN_MAN_PAGES ${DIMEN_MAN_PAGES} ${installed} PARENT_SCOPE)
endfunction()

dimen_man_page(dimen-host "open an image in the measurement window")
dimen_man_page(dimen-cli "measure objects in microscope images without a window")
add_custom_target(man_pages ALL DEPENDS ${DIMEN_MAN_PAGES})
