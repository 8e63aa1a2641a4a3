# vu_add_library(NAME <target> DIR <folder> DEPS <libs...> [PCH <headers...>])
# Every folder under src/ is one static library built from all its sources.
function(vu_add_library)
  cmake_parse_arguments(A "" "NAME;DIR" "DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${A_DIR}/*.cpp ${A_DIR}/*.h)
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
