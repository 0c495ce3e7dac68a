# The VST3 build compiles a patched copy of JUCE's VST3 wrapper instead of the
# installed one. In JUCE 7.0.5 the wrapper's channel mapping copies each input
# bus's mapping, channel table included, so every block allocates and frees
# on the audio thread; and its scratch buffers hold only the block size the
# host announced, so a longer block writes past their end. The patch (see
# cmake/patches) takes the mapping by reference and processes a longer block
# in slices of the announced size, each with the host's position moved on to
# its first sample. The mapping lives in a header of juce_audio_processors
# that only the wrapper includes in a plug-in, so the copy of the wrapper
# includes a patched copy of that header. The installed JUCE stays untouched;
# the copies are made again whenever it or the patch changes.

if(NOT TARGET juce_audio_plugin_client_VST3)
  return()
endif()

get_target_property(LULLSPAN_JUCE_MODULES juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(LULLSPAN_VST3_WRAPPER "${LULLSPAN_JUCE_MODULES}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")
set(LULLSPAN_VST3_COMMON "${LULLSPAN_JUCE_MODULES}/juce_audio_processors/format_types/juce_VST3Common.h")
set(LULLSPAN_VST3_WRAPPER_PATCH "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-audio-thread.patch")
set(LULLSPAN_VST3_WRAPPER_DIR "${CMAKE_BINARY_DIR}/juce_vst3_client")

foreach(original IN ITEMS "${LULLSPAN_VST3_WRAPPER}" "${LULLSPAN_VST3_COMMON}")
  if(NOT EXISTS "${original}")
    message(FATAL_ERROR "A file of JUCE's VST3 wrapper is missing: ${original}")
  endif()
endforeach()
find_program(LULLSPAN_PATCH_EXECUTABLE patch REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${LULLSPAN_VST3_WRAPPER}" "${LULLSPAN_VST3_COMMON}" "${LULLSPAN_VST3_WRAPPER_PATCH}")

# Patched in a scratch folder and copied only when the result differs, so a
# new configure run does not rebuild the wrapper. The installed files have
# CRLF line ends; the patch is written against LF.
set(scratch "${LULLSPAN_VST3_WRAPPER_DIR}/scratch")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
foreach(original IN ITEMS "${LULLSPAN_VST3_WRAPPER}" "${LULLSPAN_VST3_COMMON}")
  get_filename_component(name "${original}" NAME)
  file(READ "${original}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  file(WRITE "${scratch}/${name}" "${text}")
endforeach()
execute_process(
  COMMAND "${LULLSPAN_PATCH_EXECUTABLE}" --batch --forward --silent -p1 -i "${LULLSPAN_VST3_WRAPPER_PATCH}"
  WORKING_DIRECTORY "${scratch}"
  RESULT_VARIABLE patched
  OUTPUT_VARIABLE patch_output
  ERROR_VARIABLE patch_output)
if(NOT patched EQUAL 0)
  message(FATAL_ERROR "The VST3 wrapper patch does not apply to ${LULLSPAN_VST3_WRAPPER} "
    "and ${LULLSPAN_VST3_COMMON} (JUCE 7.0.5 expected):\n${patch_output}")
endif()
foreach(name IN ITEMS juce_VST3_Wrapper.cpp juce_VST3Common.h)
  file(COPY_FILE "${scratch}/${name}" "${LULLSPAN_VST3_WRAPPER_DIR}/${name}" ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE "${scratch}")

# The wrapper's only VST3 source includes the wrapper; the copy takes its
# place and finds the copied header next to itself.
get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FILTER sources EXCLUDE REGEX "/juce_audio_plugin_client_VST3\\.(cpp|mm)$")
list(APPEND sources "${LULLSPAN_VST3_WRAPPER_DIR}/juce_VST3_Wrapper.cpp")
set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${sources}")
