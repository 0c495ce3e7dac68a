# A plug-in module shares the host's process with other plug-ins, other
# builds of this one among them (the VST3 and the LV2 build side by side, a
# copy under another name, other JUCE-based plug-ins). Every symbol it
# exports can be bound by the dynamic linker to a same-named symbol of a
# module loaded earlier (function-local statics of inline functions are
# even made unique process-wide), so a second module would run on the
# first one's statics and registries. Everything a module is made of is
# compiled hidden, inline functions included: JUCE's modules and the plug-in
# targets (JUCE's own CMake code does that), the product's libraries and its
# embedded resources (lullspan_hide_symbols); and each module exports only
# its format's entry points (cmake/exports/<format>.map). Tests, tools and
# benchmarks are executables that export nothing to anyone and keep the
# default.

function(lullspan_hide_symbols target)
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Limits the module of the given format to the entry points of its export
# list. Template instantiations of the standard library keep the default
# visibility of their declarations whatever the compiler flags, so the list
# is what makes the set exact.
function(lullspan_export_only target format)
  set(map "${CMAKE_SOURCE_DIR}/cmake/exports/${format}.map")
  if(NOT TARGET ${target} OR APPLE OR WIN32)
    return()
  endif()
  if(NOT EXISTS "${map}")
    message(FATAL_ERROR "No export list for the ${format} module: ${map}")
  endif()
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
endfunction()
