# A 20,000-album library list on the fake streamer through the content list's state holder:
# time to the first page, a letter seek to "M" and its rows, memory with every page loaded,
# the row model's cost per 1,000-album page. A plain program (it prints its figures).
if(TARGET orvia_test_support)
    add_executable(content_list content_list.cpp)
    target_link_libraries(content_list PRIVATE orvia_feature_content_list orvia_sources
                          orvia_test_support)
endif()
