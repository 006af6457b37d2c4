# Scenes drawn offscreen and checked by their pixels: the only game-level tests that link SDL.
file(GLOB host_test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(host_drawing_tests ${host_test_srcs} ${CMAKE_SOURCE_DIR}/host/WindowInput.cpp)
target_include_directories(host_drawing_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
target_link_libraries(host_drawing_tests PRIVATE bs_scenes engine engine_draw test_support_engine GTest::gtest
                      GTest::gtest_main)
gtest_discover_tests(host_drawing_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS app)

# The window itself, under a virtual display: open, 60 frames, close. Skipped without Xvfb.
add_test(NAME host.window_under_xvfb
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_under_xvfb.sh $<TARGET_FILE:blocksplash> --window --frames 60
                 --res ${CMAKE_SOURCE_DIR}/res --writable ${CMAKE_BINARY_DIR}/host-writable/window)
set_tests_properties(host.window_under_xvfb PROPERTIES LABELS host SKIP_RETURN_CODE 77)
# A click in the window goes through the window's own mouse events: the visitor login, clicked
# once the failed update check led to the login screen, reaches the home map.
file(WRITE ${CMAKE_BINARY_DIR}/host-writable/window-login.script "frames 600\nclick 360 420\nframes 800\ndump\n")
add_test(NAME host.window_login_click
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_under_xvfb.sh $<TARGET_FILE:blocksplash> --window
                 --script ${CMAKE_BINARY_DIR}/host-writable/window-login.script --res ${CMAKE_SOURCE_DIR}/res
                 --writable ${CMAKE_BINARY_DIR}/host-writable/window-login)
set_tests_properties(host.window_login_click PROPERTIES LABELS host SKIP_RETURN_CODE 77
                     PASS_REGULAR_EXPRESSION "(^|\n)MainScene ")
if(BLOCKSPLASH_SANITIZE)
  # The X client and GL driver libraries keep allocations for the life of the process; the leak
  # check would report those, not the game's.
  set_tests_properties(host.window_under_xvfb host.window_login_click PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# --help prints the usage and exits 0; a bare run keeps its files in the user's data folder, never
# in the working directory.
add_test(NAME host.help COMMAND blocksplash --help)
set_tests_properties(host.help PROPERTIES LABELS app PASS_REGULAR_EXPRESSION "^usage: blocksplash")
add_test(NAME host.data_folder_by_default
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/data_folder_by_default.sh $<TARGET_FILE:blocksplash> ${CMAKE_SOURCE_DIR}/res
                 ${CMAKE_BINARY_DIR}/host-writable/xdg)
set_tests_properties(host.data_folder_by_default PROPERTIES LABELS app)

# A script of console commands runs on the virtual clock: frames, then the scene tree.
file(WRITE ${CMAKE_BINARY_DIR}/host-writable/startup.script "# start-up\nframes 60\ndump\n")
add_test(NAME host.script COMMAND blocksplash --headless --script ${CMAKE_BINARY_DIR}/host-writable/startup.script
                                  --res ${CMAKE_SOURCE_DIR}/res --writable ${CMAKE_BINARY_DIR}/host-writable/script)
set_tests_properties(host.script PROPERTIES LABELS app PASS_REGULAR_EXPRESSION "Scene tag=")
add_test(NAME host.scripted_run_reaches_home
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/scripted_run_reaches_home.sh $<TARGET_FILE:blocksplash> ${CMAKE_SOURCE_DIR}/res
                 ${CMAKE_BINARY_DIR}/host-writable/home)
set_tests_properties(host.scripted_run_reaches_home PROPERTIES LABELS host)

add_test(NAME host.art_regenerates
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/art_regenerates.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/host-writable/art)
set_tests_properties(host.art_regenerates PROPERTIES LABELS app SKIP_RETURN_CODE 77)

# The campaign: the bot plays from a fresh install through the screens, offline, with a fixed seed;
# its lines equal the fixture and repeat from run to run. A result screen whose Next button is
# hidden fails the run naming both.
add_test(NAME host.campaign_replays
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/campaign_replays.sh $<TARGET_FILE:blocksplash> ${CMAKE_SOURCE_DIR}/res
                 ${CMAKE_BINARY_DIR}/host-writable/campaign ${CMAKE_CURRENT_LIST_DIR}/campaign_seed10.txt 10 10)
add_test(NAME host.campaign_planted_fault
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/campaign_planted_fault.sh $<TARGET_FILE:blocksplash> ${CMAKE_SOURCE_DIR}/res
                 ${CMAKE_BINARY_DIR}/host-writable/campaign-fault)
set_tests_properties(host.campaign_replays host.campaign_planted_fault PROPERTIES LABELS campaign)
# No game server answers this host: the campaign refuses to run without --offline.
add_test(NAME host.campaign_needs_offline COMMAND blocksplash --headless --campaign --seed 1)
set_tests_properties(host.campaign_needs_offline PROPERTIES LABELS campaign
                     PASS_REGULAR_EXPRESSION "--campaign runs only with --offline")

# The campaign against services: the host's objects with the fake update, web-login and game
# services of the test support, which the shipped blocksplash never links.
add_executable(blocksplash_campaign ${CMAKE_CURRENT_LIST_DIR}/campaign/CampaignWithServicesMain.cpp)
target_include_directories(blocksplash_campaign PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(blocksplash_campaign PRIVATE blocksplash_host test_support_net)
# With services and a fixed seed, two runs from fresh folders print the same lines, equal to the
# fixture, and the server heard of every passed level.
add_test(NAME host.campaign_with_services
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/campaign_with_services.sh $<TARGET_FILE:blocksplash_campaign>
                 ${CMAKE_SOURCE_DIR}/res ${CMAKE_BINARY_DIR}/host-writable/campaign-services
                 ${CMAKE_CURRENT_LIST_DIR}/campaign_services_seed10.txt 10 10)
set_tests_properties(host.campaign_with_services PROPERTIES LABELS campaign)

# The campaign continues a save: campaign_save writes one as the game leaves it after the given
# levels, and the bot plays on from there. At the first floor lock with the stars it asks for,
# the bot opens the lock and plays the first level behind it; with too few stars it replays the
# levels below three stars, lowest first, and the run ends naming the floor and the stars; high up
# the map it drags the floors until the lock and the level come within reach, offline and against
# the fake services. A request the scripted server leaves unanswered stalls every frame: the
# timeout ends such a run.
add_executable(campaign_save ${CMAKE_CURRENT_LIST_DIR}/campaign/CampaignSaveMain.cpp)
target_include_directories(campaign_save PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(campaign_save PRIVATE bs_data)
add_test(NAME host.campaign_floors
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/campaign_floors.sh $<TARGET_FILE:blocksplash>
                 $<TARGET_FILE:blocksplash_campaign> $<TARGET_FILE:campaign_save>
                 ${CMAKE_SOURCE_DIR}/res ${CMAKE_BINARY_DIR}/host-writable/campaign-floors)
set_tests_properties(host.campaign_floors PROPERTIES LABELS campaign TIMEOUT 300)
