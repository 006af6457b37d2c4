# The shared headless fixture in test_support finds res/ through the same macro as the tests.
if(TARGET test_support)
  target_compile_definitions(test_support PRIVATE BLOCKSPLASH_RES_DIR="${CMAKE_SOURCE_DIR}/res")
endif()
