# SPDX-License-Identifier: MIT
# Turns a program's --help text into a man page, so the two never disagree.
#   cmake -DPROGRAM=path -DNAME=dimen-cli -DSUMMARY="one line" -DVERSION=x.y.z
#         [-DEXTRA=file.roff] -DOUTPUT=page.1 -P HelpToMan.cmake
#
# The help text's shape becomes the page's sections:
#   "Usage: ..." and the lines aligned under it      -> SYNOPSIS
#   the rest of that first paragraph                 -> DESCRIPTION (two-column lines become .TP items)
#   a paragraph opening with "Label:"                -> section LABEL, the same way
#   a paragraph opening with "NAME subcommand ..."   -> a subsection of COMMAND DETAILS, kept as written
# EXTRA (ENVIRONMENT, FILES, SEE ALSO) is appended as it is.
foreach(var PROGRAM NAME SUMMARY VERSION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "HelpToMan.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()

# roff escapes: a backslash prints as \e, a hyphen as \- (the ASCII minus that options are typed with).
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A text line must not open with a control character; \& in front makes it plain text.
function(roff_text_line text out)
  roff_escape("${text}" text)
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}\n" PARENT_SCOPE)
endfunction()

# CMake lists split at ';' and treat brackets specially: hide both before splitting into lines.
string(REPLACE ";" "@SEMICOLON@" help "${help}")
string(REPLACE "[" "@OPEN@" help "${help}")
string(REPLACE "]" "@CLOSE@" help "${help}")
string(REGEX REPLACE "\n+$" "" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

string(TOUPPER "${NAME}" title)
roff_escape("${title}" title)
roff_escape("${NAME}" name_roff)
roff_escape("${SUMMARY}" summary_roff)
string(SUBSTRING "${summary_roff}" 0 1 first)
string(SUBSTRING "${summary_roff}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(sentence_roff "${first}${rest}.")
set(page ".TH \"${title}\" 1 \"\" \"dimen ${VERSION}\" \"User Commands\"\n.SH NAME\n${name_roff} \\- ${summary_roff}\n")

set(state start)        # start, usage, filled, verbatim
set(paragraph 0)        # number of the paragraph being read, from 1
set(at_paragraph_start TRUE)
set(have_details FALSE)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    if(state STREQUAL "verbatim")
      string(APPEND page ".fi\n")
    elseif(state STREQUAL "usage")
      # A help text that is all usage still gets a description: the summary line.
      string(APPEND page ".fi\n.SH DESCRIPTION\n${sentence_roff}\n")
    endif()
    if(NOT state STREQUAL "start")
      set(state between)
    endif()
    set(at_paragraph_start TRUE)
    continue()
  endif()
  if(at_paragraph_start)
    math(EXPR paragraph "${paragraph} + 1")
    set(at_paragraph_start FALSE)
    if(paragraph EQUAL 1 AND line MATCHES "^Usage: (.*)$")
      roff_escape("${CMAKE_MATCH_1}" synopsis)
      string(APPEND page ".SH SYNOPSIS\n.nf\n${synopsis}\n")
      set(state usage)
      continue()
    elseif(line MATCHES "^([A-Z][A-Za-z ]*):(.*)$")
      string(TOUPPER "${CMAKE_MATCH_1}" heading)
      string(STRIP "${CMAKE_MATCH_2}" rest)
      string(APPEND page ".SH ${heading}\n")
      set(state filled)
      if(rest STREQUAL "")
        continue()
      endif()
      set(line "${rest}")
    elseif(line MATCHES "^${NAME} ([a-z]+)")
      if(NOT have_details)
        string(APPEND page ".SH \"COMMAND DETAILS\"\n")
        set(have_details TRUE)
      endif()
      string(APPEND page ".SS ${CMAKE_MATCH_1}\n.nf\n")
      set(state verbatim)
    endif()
  endif()

  if(state STREQUAL "usage")
    # Lines aligned under the first usage line are more forms of it.
    if(line MATCHES "^       (.*)$")
      roff_escape("${CMAKE_MATCH_1}" synopsis)
      string(APPEND page "${synopsis}\n")
      continue()
    endif()
    string(APPEND page ".fi\n.SH DESCRIPTION\n")
    set(state filled)
  endif()

  if(state STREQUAL "verbatim")
    roff_text_line("${line}" text)
    string(APPEND page "${text}")
  elseif(line MATCHES "^  ([^ ]+( [^ ]+)*)  +([^ ].*)$")
    # "  term   what it does": one tagged paragraph per term.
    roff_escape("${CMAKE_MATCH_1}" term)
    roff_text_line("${CMAKE_MATCH_3}" text)
    string(APPEND page ".TP\n.B ${term}\n${text}")
  else()
    string(STRIP "${line}" stripped)
    roff_text_line("${stripped}" text)
    string(APPEND page "${text}")
  endif()
endforeach()
if(state STREQUAL "verbatim")
  string(APPEND page ".fi\n")
elseif(state STREQUAL "usage")
  string(APPEND page ".fi\n.SH DESCRIPTION\n${sentence_roff}\n")
endif()

if(DEFINED EXTRA AND NOT EXTRA STREQUAL "")
  file(READ ${EXTRA} extra)
  string(APPEND page "${extra}")
endif()

string(REPLACE "@SEMICOLON@" ";" page "${page}")
string(REPLACE "@OPEN@" "[" page "${page}")
string(REPLACE "@CLOSE@" "]" page "${page}")
file(WRITE ${OUTPUT} "${page}")
