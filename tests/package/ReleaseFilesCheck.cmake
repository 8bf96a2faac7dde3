# Runs cmake/ReleaseFiles.cmake on small changelogs of its own: a good one must
# give the Debian changelog and the metainfo's releases word for word, and each
# bad one must stop with the message that says what is wrong.
#   cmake -DSOURCE=dir -DWORK=dir -P ReleaseFilesCheck.cmake
cmake_minimum_required(VERSION 3.22)
foreach(var SOURCE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "release files check: ${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
set(failures 0)

function(run_case name version changelog result_var output_var)
  file(WRITE ${WORK}/${name}/CHANGELOG.md "${changelog}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DCHANGELOG=${WORK}/${name}/CHANGELOG.md
      -DVERSION=${version} -DOUT=${WORK}/${name} -P ${SOURCE}/cmake/ReleaseFiles.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # CMake wraps its messages: compare them as words.
  string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

macro(fail what)
  message(SEND_ERROR "release files check: ${what}")
  math(EXPR failures "${failures} + 1")
endmacro()

# --- a good changelog -----------------------------------------------------------
set(good [=[
# What changed

Words before the first entry are not a release.

## 1.1.0 (2027-03-08)

<!-- a note for whoever writes the entries
- not an item -->

- The shield lasts longer; the beam recharges faster & `sooner` than <before>, and this
  item runs on over three lines so that the Debian changelog has to wrap it at the
  width it allows.
- A second change.

## 1.0.0 (2026-12-25)

- The first version.
]=])
run_case(good 1.1.0 "${good}" result output)
if(NOT result EQUAL 0)
  fail("a good changelog failed:\n${output}")
endif()
set(expected_changelog [=[
zantorix (1.1.0) unstable; urgency=medium

  * The shield lasts longer; the beam recharges faster & sooner than <before>,
    and this item runs on over three lines so that the Debian changelog has to
    wrap it at the width it allows.
  * A second change.

 -- Tarnvale <games@tarnvale.invalid>  Mon, 08 Mar 2027 12:00:00 +0000

zantorix (1.0.0) unstable; urgency=medium

  * The first version.

 -- Tarnvale <games@tarnvale.invalid>  Fri, 25 Dec 2026 12:00:00 +0000
]=])
if(result EQUAL 0)
  file(READ ${WORK}/good/packaging/changelog changelog)
  if(NOT changelog STREQUAL expected_changelog)
    fail("the Debian changelog is\n${changelog}\ninstead of\n${expected_changelog}")
  endif()
  if(NOT EXISTS ${WORK}/good/packaging/changelog.gz)
    fail("no changelog.gz")
  endif()
  file(READ ${WORK}/good/packaging/com.tarnvale.zantorix.metainfo.xml metainfo)
  string(FIND "${metainfo}" "<li>The shield lasts longer; the beam recharges faster &amp; sooner than &lt;before&gt;, and this item" at)
  if(at EQUAL -1)
    fail("the metainfo does not hold the first change, escaped:\n${metainfo}")
  endif()
  string(FIND "${metainfo}" "<release version=\"1.1.0\" date=\"2027-03-08\">" newest)
  string(FIND "${metainfo}" "<release version=\"1.0.0\" date=\"2026-12-25\">" oldest)
  if(newest EQUAL -1 OR oldest LESS newest)
    fail("the metainfo's releases are not newest first:\n${metainfo}")
  endif()
  string(FIND "${metainfo}" "not an item" commented)
  if(NOT commented EQUAL -1)
    fail("a line of a comment became a change")
  endif()
endif()

# --- changelogs the build must refuse -----------------------------------------
set(cases
  "another version|1.2.0|## 1.1.0 (2027-03-08)\n\n- A change.\n|has no entry for version 1.2.0"
  "no change|1.1.0|## 1.1.0 (2027-03-08)\n\nWords but no item.\n\n## 1.0.0 (2026-12-25)\n\n- The first.\n|the entry for 1.1.0 lists no change"
  "twice|1.1.0|## 1.1.0 (2027-03-08)\n\n- A.\n\n## 1.1.0 (2027-03-01)\n\n- B.\n|has two entries for 1.1.0"
  "a bad heading|1.1.0|## 1.1 (2027-03-08)\n\n- A.\n|is not a \"## VERSION (YYYY-MM-DD)\" heading"
  "no entry|1.1.0|Nothing here.\n|has no \"## VERSION (YYYY-MM-DD)\" entry")
set(index 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 what)
  list(GET fields 1 version)
  list(GET fields 2 text)
  list(GET fields 3 says)
  string(REPLACE "\\n" "\n" text "${text}")
  math(EXPR index "${index} + 1")
  run_case(bad${index} ${version} "${text}" result output)
  if(result EQUAL 0)
    fail("${what}: the changelog was taken")
  endif()
  string(FIND "${output}" "${says}" at)
  if(at EQUAL -1)
    fail("${what}: the message does not say \"${says}\":\n${output}")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "release files check: ${failures} failed")
endif()
message(STATUS "release files check: the good changelog and ${index} bad ones behaved")
