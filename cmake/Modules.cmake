# One static library per layer. Each links only libraries below it, and a
# layer may include the headers of every layer below it, never above
# (tests/layers checks the #include lines against this file). Bottom to top:
#
#   app
#   devtools                                  diagnostics, YAML scenes, scratch buffers
#   scene   input                             scene components; gesture listener
#   startup                                   Quor.Main, Bootstrap, HotUpdateModule (core/startup)
#   sdk                                       SDK agent and the Android bridge
#   hotupdate                                 update check, version list, downloader, update screen
#   watchers                                  every watcher kind (mvvm/watcher), above the widgets
#   richtext                                  rich-text data, links, dropdown, marquee
#   uigraphics                                text effects, lines, masks, tweens
#   locale                                    localization and the localized components
#   uikit                                     sprite loaders, audio, list views, small components
#   mvvm                                      watcher core and collector (ComponentWatcher<T>)
#   resource   network                        files, bundles, assets; connections, sockets, HTTP utility
#   core                                      Lua host, scripted components, routines, utilities
#   extlibs                                   Lua extension libraries
#   platform_net   platform_ui                HTTP/TCP/WebSocket; the UI toolkit substitute
#   lua                                       the Lua binding layer (platform/lua)
#   platform                                  the headless engine substitute
#
# Libraries on one line are siblings: neither includes the other. A lower
# layer that must call up declares a small port, installed from above
# (LuaModule::SetDeviceLoader, GateConfig::SetSource, HotUpdate::StartupPort).

quor_module(quor_platform DIRS platform
  DEPS Quor::Lua fmt::fmt nlohmann_json::nlohmann_json glm::glm SQLite::SQLite3 Threads::Threads OpenSSL::Crypto ZLIB::ZLIB)
quor_module(quor_lua DIRS platform/lua DEPS quor_platform Quor::Lua)
# HTTP on libcurl, TCP and WebSocket on Boost.Asio/Beast.
quor_module(quor_platform_net DIRS platform/net
  DEPS quor_lua CURL::libcurl Boost::headers OpenSSL::SSL OpenSSL::Crypto)
# Canvas, graphics, widgets and simulated pointer input.
quor_module(quor_platform_ui DIRS platform/ui DEPS quor_lua)
quor_module(quor_extlibs DIRS extlibs
  DEPS quor_platform_net quor_platform_ui Quor::LuaExt Quor::RapidJSON protobuf::libprotobuf)
quor_module(quor_core DIRS core core/utils
  DEPS quor_extlibs nlohmann_json::nlohmann_json OpenSSL::Crypto)
quor_module(quor_resource DIRS resource resource/pool resource/objects
  DEPS quor_core ZLIB::ZLIB PkgConfig::LIBZIP OpenSSL::Crypto)
quor_module(quor_network DIRS network network/utils DEPS quor_core OpenSSL::Crypto)
quor_module(quor_mvvm DIRS mvvm DEPS quor_resource quor_network)
quor_module(quor_uikit DIRS uikit DEPS quor_mvvm)
quor_module(quor_locale DIRS locale DEPS quor_uikit)
quor_module(quor_uigraphics DIRS uigraphics DEPS quor_locale)
quor_module(quor_richtext DIRS richtext DEPS quor_uigraphics)
quor_module(quor_watchers DIRS mvvm/watcher DEPS quor_richtext)
quor_module(quor_hotupdate DIRS hotupdate DEPS quor_watchers)
quor_module(quor_sdk DIRS sdk DEPS quor_hotupdate)
quor_module(quor_startup DIRS core/startup DEPS quor_sdk)
quor_module(quor_scene DIRS scene DEPS quor_startup quor_uigraphics quor_uikit)
quor_module(quor_input DIRS input DEPS quor_startup)
quor_module(quor_devtools DIRS devtools DEPS quor_scene quor_input)
