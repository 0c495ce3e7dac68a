# The plug-in and its shared code. The shared-code library holds the JUCE
# modules, compiled once; each folder of src/ is a static library on top of it
# (cmake/Subsystems.cmake), and tests, benchmarks and tools link those.

if(APPLE)
  set(LULLSPAN_FORMATS AU VST3 Standalone)
else()
  set(LULLSPAN_FORMATS VST3 LV2 Standalone)
endif()

set(LULLSPAN_LV2_URI "https://brackwater.de/plugins/lullspan")

juce_add_plugin(Lullspan
  PRODUCT_NAME "Lullspan"
  COMPANY_NAME "Brackwater"
  BUNDLE_ID "de.brackwater.lullspan"
  VERSION 1.1.12
  PLUGIN_MANUFACTURER_CODE Brkw
  PLUGIN_CODE KMZ1
  FORMATS ${LULLSPAN_FORMATS}
  AU_EXPORT_PREFIX LullspanAU
  LV2URI "${LULLSPAN_LV2_URI}"
  IS_SYNTH FALSE
  NEEDS_MIDI_INPUT FALSE
  NEEDS_MIDI_OUTPUT FALSE
  IS_MIDI_EFFECT FALSE
  EDITOR_WANTS_KEYBOARD_FOCUS FALSE
  NEEDS_CURL TRUE
  NEEDS_WEB_BROWSER FALSE
  VST3_CATEGORIES Fx Delay
  COPY_PLUGIN_AFTER_BUILD FALSE)

target_include_directories(Lullspan PUBLIC ${CMAKE_SOURCE_DIR}/src)

target_compile_definitions(Lullspan PUBLIC
  ${LULLSPAN_JUCE_DEFINITIONS}
  # Debian's JUCE ignores the LV2URI argument.
  JucePlugin_LV2URI="${LULLSPAN_LV2_URI}"
  LULLSPAN_UPDATE_HOST="${LULLSPAN_UPDATE_HOST}")

target_compile_options(Lullspan PUBLIC ${LULLSPAN_JUCE_WARNING_FLAGS})
set_target_properties(Lullspan PROPERTIES POSITION_INDEPENDENT_CODE ON)
lullspan_hide_symbols(Lullspan)

target_link_libraries(Lullspan
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra
    juce::juce_audio_basics
    juce::juce_audio_processors
    juce::juce_audio_utils
    juce::juce_audio_devices
    juce::juce_dsp
    juce::juce_opengl
    juce::juce_cryptography
  PUBLIC
    # No juce_recommended_config_flags: its -O3 would come after the build
    # type's own flags and override the optimisation a tree asks for.
    juce::juce_recommended_warning_flags)

# Files embedded as binary data: a static library <target> whose header
# <name>.h declares the bytes in namespace <name>. The libraries of src/ each
# embed the files they own (lullspan_embed in cmake/Subsystems.cmake).
function(lullspan_binary_data target name)
  juce_add_binary_data(${target} HEADER_NAME ${name}.h NAMESPACE ${name} SOURCES ${ARGN})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  lullspan_hide_symbols(${target})
  # JUCE regenerates the data only when its list of files changes; an edited
  # file would stay stale in the module without its contents as a dependency.
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${ARGN})
endfunction()

# Tests, tools and benchmarks see the shared code's headers and definitions
# without compiling the modules again.
add_library(lullspan_shared INTERFACE)
add_library(lullspan::shared ALIAS lullspan_shared)
# JUCE's folders are system folders to them: a warning in JUCE's headers is
# not the project's to fix, while its own headers under src/ stay checked.
target_include_directories(lullspan_shared INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(lullspan_shared SYSTEM INTERFACE
  $<FILTER:$<TARGET_PROPERTY:Lullspan,INCLUDE_DIRECTORIES>,EXCLUDE,^${CMAKE_SOURCE_DIR}/src$>)
target_compile_definitions(lullspan_shared INTERFACE
  $<TARGET_PROPERTY:Lullspan,COMPILE_DEFINITIONS>)
target_compile_options(lullspan_shared INTERFACE ${LULLSPAN_JUCE_WARNING_FLAGS})
target_link_libraries(lullspan_shared INTERFACE Lullspan)
