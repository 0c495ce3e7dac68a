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
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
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

# The plug-in entry point lives in the editor library, which installs the
# editor before the first processor; every plug-in format links the whole
# product. The archives are linked as plain
# files: linking the library targets would also hand the wrappers the shared
# code's per-format definitions, which must stay each wrapper's own. The group
# lets the linker resolve references between the archives in any order.
set(LULLSPAN_PRODUCT_LIBS ${LULLSPAN_SUBSYSTEMS})
set(LULLSPAN_PRODUCT_ARCHIVES $<TARGET_FILE:Lullspan>)
if(TARGET LullspanResources)
  list(APPEND LULLSPAN_PRODUCT_ARCHIVES $<TARGET_FILE:LullspanResources>)
endif()
foreach(lib ${LULLSPAN_PRODUCT_LIBS})
  list(APPEND LULLSPAN_PRODUCT_ARCHIVES $<TARGET_FILE:${lib}>)
endforeach()
foreach(fmt ${LULLSPAN_FORMATS})
  if(TARGET Lullspan_${fmt})
    if(APPLE)
      target_link_libraries(Lullspan_${fmt} PRIVATE ${LULLSPAN_PRODUCT_ARCHIVES})
    else()
      target_link_libraries(Lullspan_${fmt} PRIVATE
        -Wl,--start-group ${LULLSPAN_PRODUCT_ARCHIVES} -Wl,--end-group)
    endif()
    add_dependencies(Lullspan_${fmt} ${LULLSPAN_PRODUCT_LIBS})
  endif()
endforeach()
add_library(lullspan_product INTERFACE)
add_library(lullspan::product ALIAS lullspan_product)
target_link_libraries(lullspan_product INTERFACE ${LULLSPAN_PRODUCT_LIBS})
