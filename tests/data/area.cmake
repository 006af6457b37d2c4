# The level tables under res/data are written by scripts/gen_levels.py: they must be what it writes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME data.generated_tables_match
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/data/generated_tables_match.py
                 ${CMAKE_SOURCE_DIR}/scripts/gen_levels.py ${CMAKE_SOURCE_DIR}/res/data)
set_tests_properties(data.generated_tables_match PROPERTIES LABELS data)
