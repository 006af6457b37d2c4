# Settings of the build: written into one generated header, BuildSettings.h.
set(BLOCKSPLASH_WEB_HOST "127.0.0.1" CACHE STRING "Host of the web service and the game server")
set(BLOCKSPLASH_UPDATE_HOST "127.0.0.1" CACHE STRING "Host of the resource update service")
set(BLOCKSPLASH_SIGN_TEXT_7 "bs7sign" CACHE STRING "7-character signing text of the web requests")
set(BLOCKSPLASH_SIGN_TEXT_5 "bs5sg" CACHE STRING "5-character signing text of the update requests")
set(BLOCKSPLASH_DB_KEY "PLANKTON_RB" CACHE STRING "Key of the local database")

set(BLOCKSPLASH_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${BLOCKSPLASH_GENERATED_DIR}/BuildSettings.h @ONLY)
