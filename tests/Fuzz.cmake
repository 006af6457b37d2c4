# Fuzz harnesses: tests/<area>/fuzz/<Name>Fuzz.cpp with its seed inputs in tests/<area>/fuzz/<name>/.
# Each builds as fuzz_<name>, a driver that replays the seeds and a bounded, seeded run of
# mutations (the ctest fuzz.<name>, labelled by its area). With BLOCKSPLASH_FUZZ (clang only;
# scripts/fuzz) each also builds as fuzzer_<name> on libFuzzer, collected in the target `fuzzers`.
set(FUZZ_SUPPORT ${CMAKE_CURRENT_SOURCE_DIR}/support/engine/fuzz)
set(FUZZ_DRIVER_RUNS 3000 CACHE STRING "Mutations each fuzz driver tries under ctest")
if(BLOCKSPLASH_FUZZ)
  add_custom_target(fuzzers)
endif()

function(fuzz_target exe)
  add_executable(${exe} ${ARGN})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${exe} PRIVATE BLOCKSPLASH_RES_DIR="${CMAKE_SOURCE_DIR}/res")
endfunction()

# The libFuzzer build of a harness made of these sources.
function(add_libfuzzer_target name libs)
  if(BLOCKSPLASH_FUZZ)
    fuzz_target(fuzzer_${name} ${ARGN})
    target_link_libraries(fuzzer_${name} PRIVATE ${libs})
    target_link_options(fuzzer_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzzer_${name})
  endif()
endfunction()

# add_fuzz_harness(<name> <area label> <source under tests/> <library>)
function(add_fuzz_harness name label source lib)
  set(srcs ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${FUZZ_SUPPORT}/FuzzEngine.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY)
  fuzz_target(fuzz_${name} ${srcs} ${FUZZ_SUPPORT}/FuzzDriver.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${lib})
  add_test(NAME fuzz.${name} COMMAND fuzz_${name} --runs ${FUZZ_DRIVER_RUNS} ${folder}/${name}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS ${label} PASS_REGULAR_EXPRESSION "no finding")
  add_libfuzzer_target(${name} ${lib} ${srcs})
endfunction()

add_fuzz_harness(web_replies net net/fuzz/WebReplyFuzz.cpp bs_net)
add_fuzz_harness(layouts engine engine/fuzz/LayoutFuzz.cpp engine)
add_fuzz_harness(packs engine engine/fuzz/PackFuzz.cpp engine)
add_fuzz_harness(tables data data/fuzz/TableFuzz.cpp bs_data)
add_fuzz_harness(decryption app app/fuzz/DecryptionFuzz.cpp bs_app)

# The packet decoder and the stream cutting: its driver makes its seeds itself, a valid sample of
# every message, and refuses to run when one of them does not decode.
set(decoder ${CMAKE_CURRENT_SOURCE_DIR}/net/fuzz/DecoderFuzz.cpp)
fuzz_target(fuzz_decoder ${decoder} ${CMAKE_CURRENT_SOURCE_DIR}/net/fuzz/FuzzDriver.cpp)
target_link_libraries(fuzz_decoder PRIVATE bs_net)
add_test(NAME fuzz.decoder COMMAND fuzz_decoder 20000)
set_tests_properties(fuzz.decoder PROPERTIES LABELS net)
add_libfuzzer_target(decoder bs_net ${decoder})
