# The decoder fuzz harness, run as a short deterministic pass by its own driver (no libFuzzer
# needed). With clang, fuzz/DecoderFuzz.cpp also builds as a libFuzzer target on its own.
add_executable(net_fuzz_driver
  ${CMAKE_CURRENT_SOURCE_DIR}/net/fuzz/DecoderFuzz.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/net/fuzz/FuzzDriver.cpp)
target_include_directories(net_fuzz_driver PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
target_link_libraries(net_fuzz_driver PRIVATE bs_net)
add_test(NAME net_decoder_fuzz COMMAND net_fuzz_driver 20000)
set_tests_properties(net_decoder_fuzz PROPERTIES LABELS net)
