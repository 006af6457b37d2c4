# Scenes drawn offscreen and checked by their pixels: the only game-level tests that link SDL.
file(GLOB host_test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(host_drawing_tests ${host_test_srcs})
target_include_directories(host_drawing_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
target_link_libraries(host_drawing_tests PRIVATE bs_scenes engine engine_draw test_support_engine GTest::gtest
                      GTest::gtest_main)
gtest_discover_tests(host_drawing_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS app)
