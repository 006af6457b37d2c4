# The network part: HTTP on libcurl, resource packs unpacked with minizip, digests from Botan 2.
# The imported targets are made global because the test programs in other folders link through them.
find_package(CURL REQUIRED)
set_target_properties(CURL::libcurl PROPERTIES IMPORTED_GLOBAL TRUE)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET GLOBAL minizip)
pkg_check_modules(BOTAN2 REQUIRED IMPORTED_TARGET GLOBAL botan-2)

engine_part(net DEPENDS core services LIBS CURL::libcurl PkgConfig::MINIZIP PkgConfig::BOTAN2)
