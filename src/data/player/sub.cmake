# The local save is an SQLCipher database: its own sqlite3.h, built with the page codec, and
# only its library (never also the plain SQLite library).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
target_link_libraries(bs_data PUBLIC PkgConfig::SQLCIPHER)
target_compile_definitions(bs_data PUBLIC SQLITE_HAS_CODEC)
# The player state posts through the app's notification hub and synchronises through the
# game-server link; bs_net is defined after this library, which CMake resolves at generate time.
target_link_libraries(bs_data PUBLIC bs_app bs_net)
