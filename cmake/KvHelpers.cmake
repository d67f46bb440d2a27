# kv_add_test(NAME name [X_SERVER] SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...])
# One GoogleTest executable whose cases are registered one by one with CTest.
# Every test runs with Qt's offscreen platform so no display is needed, but for those that look
# at the screen as an X server keeps it (X_SERVER), which bring up one of their own.
function(kv_add_test)
  cmake_parse_arguments(T "X_SERVER" "NAME" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The environment is set by running each test through `cmake -E env`: a list-valued
  # ENVIRONMENT property does not survive gtest_discover_tests' generated scripts.
  if(T_X_SERVER)
    set(platform ${PROJECT_SOURCE_DIR}/scripts/run-on-x-server ${CMAKE_COMMAND} -E env)
  else()
    set(platform ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen)
  endif()
  set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR ${platform} ${T_ENVIRONMENT})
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
# A Google Benchmark program; CTest runs it once, briefly, so CI proves it still runs and its
# checks hold.
function(kv_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(KV_BUILD_TESTS)
    add_test(NAME ${B_NAME}.smoke COMMAND ${B_NAME} --benchmark_min_time=0.001)
    # A benchmark whose own check fails (a wrong answer, a reference that did not open) fails it.
    set_tests_properties(${B_NAME}.smoke PROPERTIES LABELS bench ENVIRONMENT QT_QPA_PLATFORM=offscreen
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
  endif()
endfunction()

# kv_add_fuzz_target(NAME name SOURCES ... LIBS ... CORPUS folder)
# A fuzz entry point (LLVMFuzzerTestOneInput) with its seed corpus kept in the tree. Every build
# runs the entry over each seed as an ordinary test, <name>.seeds. A KV_FUZZ build (clang) also
# makes the libFuzzer program <name>, part of the target kv_fuzzers; there the code under test
# and every library it links carry the fuzzer's coverage and both sanitizers.
function(kv_add_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(KV_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    add_dependencies(kv_fuzzers ${F_NAME})
    # scripts/fuzz reads which programs there are and where their seeds lie from here.
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${F_NAME} ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME} ${F_CORPUS}\n")
  endif()
  add_executable(${F_NAME}_seeds ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/FuzzSeedMain.cpp)
  target_link_libraries(${F_NAME}_seeds PRIVATE ${F_LIBS})
  add_test(NAME ${F_NAME}.seeds COMMAND ${F_NAME}_seeds ${F_CORPUS})
  set_tests_properties(${F_NAME}.seeds PROPERTIES LABELS fuzz ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
