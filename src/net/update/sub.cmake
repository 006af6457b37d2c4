# Scene 1 of the frame runs the update check and its download layer, which live in this folder.
target_link_libraries(bs_app PUBLIC bs_net)
