target_link_libraries(qve_platform PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets OpenSSL::Crypto SQLite::SQLite3 ZLIB::ZLIB)
