target_link_libraries(qve_platform PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets OpenSSL::Crypto SQLite::SQLite3 ZLIB::ZLIB)
# Only the web view's backing uses the engine; it is linked here where present.
if(TARGET Qt6::WebEngineWidgets)
  target_link_libraries(qve_platform PRIVATE Qt6::WebEngineWidgets)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/webview_engine.cpp PROPERTIES
    COMPILE_DEFINITIONS QVE_HAVE_WEBENGINE)
endif()
