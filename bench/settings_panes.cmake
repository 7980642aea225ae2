# The settings tab: the network log files screen over a month of hourly files (first rows,
# scroll frames, memory) and a sidebar click to each section's pane drawn. A plain program (it
# prints its figures).
if(TARGET orvia_test_support)
    add_executable(settings_panes settings_panes.cpp)
    target_include_directories(settings_panes PRIVATE ${PROJECT_SOURCE_DIR}/tests/settings
                               ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_libraries(settings_panes PRIVATE orvia_feature_settings orvia_test_support
                          Qt6::Quick Qt6::QuickControls2)
endif()
