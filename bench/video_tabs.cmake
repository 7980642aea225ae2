# The video screen's tabs: the classic tab reopened and drawn whole from the prefetcher's last
# rows, the subscriptions tab paged to 500 channels on the fake cloud (frames, memory), and the
# home tab's first page of the fake video web app drawn in the web engine. A plain program (it
# prints its figures).
if(TARGET orvia_test_support)
    add_executable(video_tabs video_tabs.cpp)
    target_link_libraries(video_tabs PRIVATE orvia_app_layer orvia_test_support orvia_runner_core)
    add_dependencies(video_tabs orvia_web_view)
    target_compile_definitions(video_tabs PRIVATE ORVIA_APP_QML_FOLDER="${PROJECT_BINARY_DIR}/bin/data")
endif()
