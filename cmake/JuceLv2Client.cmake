# The LV2 build compiles a patched copy of JUCE's LV2 client instead of the
# installed one. JUCE 7.0.5 forgets the host's position at the start of every
# block and reads the quarter-note position only from time:beat, so in hosts
# that send a time:Position only when the transport changes, and count in
# bars and beats (jalv, for one), the effect saw a stopped transport in every
# block but the first. The play-head patch (cmake/patches) keeps the last
# position, advances it by each block while rolling and derives the quarter
# notes from time:bar and time:barBeat when time:beat is missing.
# JUCE 7.0.5 also grows its channel buffer on the audio thread when a host
# runs a block longer than its announced maximum; the long-blocks patch plays
# such a block in slices of the prepared size instead. The patches are applied
# in the order listed. The installed JUCE stays untouched; the copy is made
# again whenever it or a patch changes.

if(NOT TARGET juce_audio_plugin_client_LV2)
  return()
endif()

get_target_property(LULLSPAN_JUCE_MODULES juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(LULLSPAN_LV2_CLIENT "${LULLSPAN_JUCE_MODULES}/juce_audio_plugin_client/LV2/juce_LV2_Client.cpp")
set(LULLSPAN_LV2_CLIENT_PATCHES
  "${CMAKE_SOURCE_DIR}/cmake/patches/juce_LV2_Client-play-head.patch"
  "${CMAKE_SOURCE_DIR}/cmake/patches/juce_LV2_Client-long-blocks.patch")
set(LULLSPAN_LV2_CLIENT_DIR "${CMAKE_BINARY_DIR}/juce_lv2_client")
set(LULLSPAN_LV2_CLIENT_COPY "${LULLSPAN_LV2_CLIENT_DIR}/juce_LV2_Client.cpp")

if(NOT EXISTS "${LULLSPAN_LV2_CLIENT}")
  message(FATAL_ERROR "JUCE's LV2 client is missing: ${LULLSPAN_LV2_CLIENT}")
endif()
find_program(LULLSPAN_PATCH_EXECUTABLE patch REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${LULLSPAN_LV2_CLIENT}" ${LULLSPAN_LV2_CLIENT_PATCHES})

# Patched in a scratch folder and copied only when the result differs, so a
# new configure run does not rebuild the LV2 wrapper. The installed file has
# CRLF line ends; the patch is written against LF.
set(scratch "${LULLSPAN_LV2_CLIENT_DIR}/scratch")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
file(READ "${LULLSPAN_LV2_CLIENT}" client)
string(REPLACE "\r\n" "\n" client "${client}")
file(WRITE "${scratch}/juce_LV2_Client.cpp" "${client}")
foreach(client_patch IN LISTS LULLSPAN_LV2_CLIENT_PATCHES)
  execute_process(
    COMMAND "${LULLSPAN_PATCH_EXECUTABLE}" --batch --forward --silent -p1 -i "${client_patch}"
    WORKING_DIRECTORY "${scratch}"
    RESULT_VARIABLE patched
    OUTPUT_VARIABLE patch_output
    ERROR_VARIABLE patch_output)
  if(NOT patched EQUAL 0)
    get_filename_component(patch_name "${client_patch}" NAME)
    message(FATAL_ERROR "The LV2 client patch ${patch_name} does not apply to ${LULLSPAN_LV2_CLIENT} "
      "(JUCE 7.0.5 expected):\n${patch_output}")
  endif()
endforeach()
file(COPY_FILE "${scratch}/juce_LV2_Client.cpp" "${LULLSPAN_LV2_CLIENT_COPY}" ONLY_IF_DIFFERENT)
file(REMOVE_RECURSE "${scratch}")

# The wrapper's only LV2 source includes the client; the copy takes its place.
get_target_property(sources juce_audio_plugin_client_LV2 INTERFACE_SOURCES)
list(FILTER sources EXCLUDE REGEX "/juce_audio_plugin_client_LV2\\.(cpp|mm)$")
list(APPEND sources "${LULLSPAN_LV2_CLIENT_COPY}")
set_property(TARGET juce_audio_plugin_client_LV2 PROPERTY INTERFACE_SOURCES "${sources}")
