# kv_add_test(NAME name SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...])
# One GoogleTest executable whose cases are registered one by one with CTest.
# Every test runs with Qt's offscreen platform so no display is needed.
function(kv_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The environment is set by running each test through `cmake -E env`: a list-valued
  # ENVIRONMENT property does not survive gtest_discover_tests' generated scripts.
  set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${T_ENVIRONMENT})
  set(props "")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${props})
endfunction()

# kv_add_bench(NAME name SOURCES ... LIBS ...)
# A Google Benchmark program; CTest runs it once, briefly, so CI proves it still runs.
function(kv_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(KV_BUILD_TESTS)
    add_test(NAME ${B_NAME}.smoke COMMAND ${B_NAME} --benchmark_min_time=0.001)
    set_tests_properties(${B_NAME}.smoke PROPERTIES LABELS bench ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
endfunction()
