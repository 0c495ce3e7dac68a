# The test command's trees fail on a compiler warning in the project's own
# files. Off by default: a newer compiler than the ones tested adds
# warnings, and a user's build should not stop for them.
option(LULLSPAN_WARNINGS_AS_ERRORS "Treat compiler warnings in the project's own files as errors" OFF)

# A target made only of the project's own files.
function(lullspan_own_code target)
  if(LULLSPAN_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The project's own files of a target that also compiles JUCE's sources
# (whose warnings are not ours to fix).
function(lullspan_own_sources)
  if(LULLSPAN_WARNINGS_AS_ERRORS)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Werror)
  endif()
endfunction()
