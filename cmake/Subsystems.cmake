# One static library per folder of src/. They compile against the shared
# code's JUCE headers and definitions and link its JUCE objects.

function(lullspan_add_subsystem name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC lullspan::shared)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
    UNITY_BUILD ${LULLSPAN_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 16)
  if(LULLSPAN_UNITY_BUILD)
    # A file that the vector library compiles once per instruction set
    # includes itself again and sets macros for it; it stays on its own.
    foreach(source ${sources})
      if(source MATCHES "\\.cpp$")
        file(STRINGS ${source} per_target REGEX "HWY_TARGET_INCLUDE" LIMIT_COUNT 1)
        if(per_target)
          set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endif()
    endforeach()
  endif()
  lullspan_hide_symbols(${name})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  lullspan_own_code(${name})
  set(LULLSPAN_SUBSYSTEMS ${LULLSPAN_SUBSYSTEMS} ${name} PARENT_SCOPE)
endfunction()

set(LULLSPAN_SUBSYSTEMS)

# The revision the system-information report names; only one source file
# uses it, so a new commit does not rebuild anything else.
find_package(Git QUIET)
set(LULLSPAN_BUILD_REVISION "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE LULLSPAN_BUILD_REVISION OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
lullspan_add_subsystem(lullspan_texts texts)
lullspan_add_subsystem(lullspan_core core)
lullspan_add_subsystem(lullspan_state product/state)
lullspan_add_subsystem(lullspan_online online)
lullspan_add_subsystem(lullspan_audio audio)
lullspan_add_subsystem(lullspan_ui ui)
lullspan_add_subsystem(lullspan_screens screens)
lullspan_add_subsystem(lullspan_editor product/editor)

# The effect's kernel sums pick their vector width at run time.
find_package(hwy REQUIRED)
if(TARGET lullspan_audio)
  target_link_libraries(lullspan_audio PRIVATE hwy::hwy)
endif()

# Dependencies between the subsystems. scripts/check-layering reads the
# lullspan_depends lines below, refuses cycles among them and fails on any
# include under src/ that they do not allow.
function(lullspan_depends name)
  if(TARGET ${name})
    foreach(dep ${ARGN})
      if(TARGET ${dep})
        target_link_libraries(${name} PUBLIC ${dep})
      endif()
    endforeach()
  endif()
endfunction()

if(TARGET lullspan_online AND LULLSPAN_BUILD_REVISION)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/online/BuildInfo.cpp TARGET_DIRECTORY lullspan_online
    PROPERTIES COMPILE_DEFINITIONS LULLSPAN_BUILD_REVISION="${LULLSPAN_BUILD_REVISION}")
endif()

lullspan_depends(lullspan_core lullspan_texts)
lullspan_depends(lullspan_state lullspan_core)
lullspan_depends(lullspan_online lullspan_core lullspan_texts)
lullspan_depends(lullspan_audio lullspan_core lullspan_state lullspan_texts lullspan_online)
lullspan_depends(lullspan_ui lullspan_core)
lullspan_depends(lullspan_screens lullspan_ui lullspan_online)
lullspan_depends(lullspan_editor lullspan_screens lullspan_audio)

# The files of resources/, each embedded by the one library that reads it:
# lullspan_embed(<library> <name> <files...>) compiles them into
# <library>_resources, whose header <name>.h (namespace <name>) only that
# library sees; others reach the bytes through the owner's functions.
# scripts/check-layering reads these lines too. Every file must have an
# owner, so a new file is not left out of the module unnoticed.
set(LULLSPAN_RESOURCE_TARGETS)
set(LULLSPAN_EMBEDDED_FILES)
function(lullspan_embed library name)
  set(files)
  foreach(file ${ARGN})
    list(APPEND files ${CMAKE_SOURCE_DIR}/resources/${file})
  endforeach()
  lullspan_binary_data(${library}_resources ${name} ${files})
  target_link_libraries(${library} PRIVATE ${library}_resources)
  set(LULLSPAN_RESOURCE_TARGETS ${LULLSPAN_RESOURCE_TARGETS} ${library}_resources PARENT_SCOPE)
  set(LULLSPAN_EMBEDDED_FILES ${LULLSPAN_EMBEDDED_FILES} ${ARGN} PARENT_SCOPE)
endfunction()

lullspan_embed(lullspan_texts EmbeddedTexts texts.txt)
lullspan_embed(lullspan_core EmbeddedCore VstBank.fxb)
lullspan_embed(lullspan_ui EmbeddedUi slider_button.8a.svg slider_button_hover.8a.svg slider_button_active.8a.svg)
lullspan_embed(lullspan_screens EmbeddedScreens DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuFonts-LICENSE.txt
  button_main_menu.svg help.svg main_menu_update_marker.svg)
lullspan_embed(lullspan_editor EmbeddedEditor background.svg splash.svg power_circles.1.svg power_button.8a.svg
  menu_tick.svg logo_mouse_over.1a.svg knob_shadow.1a.svg button_back.8.svg load_file.1a.svg product_name.1a.svg
  knob_backgroung.svg sub_menu_caret.svg button_solo.1.svg)

file(GLOB LULLSPAN_RESOURCE_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/resources/*)
list(SORT LULLSPAN_RESOURCE_FILES)
set(LULLSPAN_EMBEDDED_SORTED ${LULLSPAN_EMBEDDED_FILES})
list(SORT LULLSPAN_EMBEDDED_SORTED)
if(NOT LULLSPAN_RESOURCE_FILES STREQUAL LULLSPAN_EMBEDDED_SORTED)
  message(FATAL_ERROR "Each file of resources/ needs exactly one lullspan_embed owner in cmake/Subsystems.cmake.\n"
    "Files: ${LULLSPAN_RESOURCE_FILES}\nEmbedded: ${LULLSPAN_EMBEDDED_SORTED}")
endif()

# The plug-in entry point lives in the editor library, which installs the
# editor before the first processor; every plug-in format links the whole
# product. The archives are linked as plain
# files: linking the library targets would also hand the wrappers the shared
# code's per-format definitions, which must stay each wrapper's own. The group
# lets the linker resolve references between the archives in any order.
set(LULLSPAN_PRODUCT_LIBS ${LULLSPAN_SUBSYSTEMS})
set(LULLSPAN_PRODUCT_ARCHIVES $<TARGET_FILE:Lullspan>)
foreach(lib ${LULLSPAN_PRODUCT_LIBS} ${LULLSPAN_RESOURCE_TARGETS})
  list(APPEND LULLSPAN_PRODUCT_ARCHIVES $<TARGET_FILE:${lib}>)
endforeach()
foreach(fmt ${LULLSPAN_FORMATS})
  if(TARGET Lullspan_${fmt})
    if(APPLE)
      target_link_libraries(Lullspan_${fmt} PRIVATE ${LULLSPAN_PRODUCT_ARCHIVES} hwy::hwy)
    else()
      target_link_libraries(Lullspan_${fmt} PRIVATE
        -Wl,--start-group ${LULLSPAN_PRODUCT_ARCHIVES} -Wl,--end-group hwy::hwy)
    endif()
    add_dependencies(Lullspan_${fmt} ${LULLSPAN_PRODUCT_LIBS} ${LULLSPAN_RESOURCE_TARGETS})
    lullspan_hide_symbols(Lullspan_${fmt})
    if(fmt STREQUAL "VST3" OR fmt STREQUAL "LV2")
      lullspan_export_only(Lullspan_${fmt} ${fmt})
    endif()
  endif()
endforeach()
add_library(lullspan_product INTERFACE)
add_library(lullspan::product ALIAS lullspan_product)
target_link_libraries(lullspan_product INTERFACE ${LULLSPAN_PRODUCT_LIBS})
