# A failed connection attempt takes down the waiting overlay of the application frame. The frame,
# the data area and the link need one another; the longer cycle needs one more pass of the linker.
target_link_libraries(bs_net PUBLIC bs_app)
set_property(TARGET bs_net PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
