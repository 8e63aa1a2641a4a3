# vu_add_library(NAME <target> DIR <folders...> DEPS <libs...> [PCH <headers...>])
# A static library built from every source of the given folders; folders whose
# units depend on each other share one library.
function(vu_add_library)
  cmake_parse_arguments(A "" "NAME" "DIR;DEPS;PCH" ${ARGN})
  set(_sources "")
  foreach(_dir ${A_DIR})
    file(GLOB_RECURSE _dir_sources CONFIGURE_DEPENDS ${_dir}/*.cpp ${_dir}/*.h)
    list(APPEND _sources ${_dir_sources})
  endforeach()
  add_library(${A_NAME} STATIC ${_sources})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
  if(A_PCH)
    target_precompile_headers(${A_NAME} PRIVATE ${A_PCH})
  endif()
endfunction()

# vu_add_test(NAME <target> DIR <folder> DEPS <libs...> [GUI])
# One test program per folder of tests; GUI tests run on the offscreen platform.
function(vu_add_test)
  cmake_parse_arguments(A "GUI" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  add_executable(${A_NAME} ${_sources})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${A_NAME} PRIVATE <gtest/gtest.h> ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
  gtest_discover_tests(${A_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu")
endfunction()
