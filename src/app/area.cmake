# The resource decryption uses Botan 2; the loading scene loads the tables of the data area.
# (The data area's library is defined after this one, so it is named by its folder here.)
if(NOT TARGET PkgConfig::BOTAN2)
  pkg_check_modules(BOTAN2 REQUIRED IMPORTED_TARGET GLOBAL botan-2)
endif()
target_link_libraries(bs_app PUBLIC PkgConfig::BOTAN2)
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/data/DataModelOperater.cpp)
  target_link_libraries(bs_app PUBLIC bs_data)
endif()
# Scene 5 stacks the battle's layers.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/battle/board/GameLayer.cpp)
  target_link_libraries(bs_app PUBLIC bs_battle)
endif()
