# A failed connection attempt takes down the waiting overlay of the application frame.
target_link_libraries(bs_net PUBLIC bs_app)
