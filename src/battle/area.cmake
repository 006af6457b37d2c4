# The board pieces read the level grids and item tables and use the shared frame services.
foreach(dep bs_app bs_data)
  if(TARGET ${dep})
    target_link_libraries(bs_battle PUBLIC ${dep})
  endif()
endforeach()
