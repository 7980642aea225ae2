# The channel page over a 500-video channel with pictures on the fake video proxy, paged 20 at a
# time as the grid scrolls: time to the first rows, frames while scrolling, memory after the last
# page. A plain program (it prints its figures).
if(TARGET orvia_test_support)
    add_executable(channel_grid channel_grid.cpp)
    target_link_libraries(channel_grid PRIVATE orvia_app_layer orvia_test_support)
endif()
