if((LULLSPAN_ASAN AND LULLSPAN_TSAN) OR (LULLSPAN_RTSAN AND (LULLSPAN_ASAN OR LULLSPAN_TSAN)))
  message(FATAL_ERROR "LULLSPAN_ASAN, LULLSPAN_TSAN and LULLSPAN_RTSAN cannot be combined")
endif()
option(LULLSPAN_ASAN_UBSAN "With LULLSPAN_ASAN, also UndefinedBehaviorSanitizer" ON)
if(LULLSPAN_ASAN AND LULLSPAN_ASAN_UBSAN)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(LULLSPAN_ASAN)
  add_compile_options(-fsanitize=address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()
if(LULLSPAN_ASAN OR LULLSPAN_TSAN)
  # The sanitizer runs also stop at a message-thread-only class used from
  # another thread (src/core/util/MessageThreadCheck.h).
  add_compile_definitions(LULLSPAN_THREAD_CHECKS=1)
endif()
if(LULLSPAN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(LULLSPAN_RTSAN)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 20)
    message(FATAL_ERROR "LULLSPAN_RTSAN needs clang 20 or later (found ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION})")
  endif()
  # Line tables, frame pointers and no tail calls give the reports (and the
  # suppressions, which match function names) whole stacks, inlined frames
  # included. JUCE 7.0.5's headers compile with recent clang only with
  # templates parsed late.
  add_compile_options(-fsanitize=realtime -fno-omit-frame-pointer -fno-optimize-sibling-calls -gline-tables-only
    $<$<COMPILE_LANGUAGE:CXX>:-fdelayed-template-parsing>)
  add_link_options(-fsanitize=realtime)
  # The suppressions (tests/realtime/rtsan.supp) name the mutex's lock and
  # unlock, which match only as frames of their own: compiled in one batch
  # with their callers they would be inlined, and every lock would fail.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/core/fifo/RecursivePriorityMutex.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
