# One static library per subsystem, lowest layer first. A layer that needs a
# higher one reaches it through a small port interface wired up by the app.
quor_module(quor_extlibs DIRS extlibs
  DEPS quor_platform Quor::LuaExt Quor::RapidJSON protobuf::libprotobuf)
# Start-up calls into resources, localization, the update check and the SDK
# agent; those layers stand on core again (a static-library cycle CMake links).
quor_module(quor_core DIRS core core/utils
  DEPS quor_lua quor_extlibs quor_platform_ui nlohmann_json::nlohmann_json OpenSSL::Crypto
       quor_resource quor_locale quor_hotupdate quor_sdk)
quor_module(quor_resource DIRS resource resource/pool resource/objects
  DEPS quor_core ZLIB::ZLIB PkgConfig::LIBZIP OpenSSL::Crypto)
quor_module(quor_locale DIRS locale DEPS quor_resource quor_platform_ui)
quor_module(quor_mvvm DIRS mvvm mvvm/watcher DEPS quor_locale quor_platform_ui)
quor_module(quor_uikit DIRS uikit DEPS quor_mvvm)
quor_module(quor_network DIRS network network/utils
  DEPS quor_core quor_platform_net OpenSSL::Crypto)
quor_module(quor_hotupdate DIRS hotupdate DEPS quor_network quor_resource quor_uikit)
quor_module(quor_scene DIRS scene DEPS quor_resource)
quor_module(quor_input DIRS input DEPS quor_scene)
quor_module(quor_uigraphics DIRS uigraphics DEPS quor_uikit)
quor_module(quor_richtext DIRS richtext DEPS quor_uigraphics)
quor_module(quor_sdk DIRS sdk DEPS quor_core)
quor_module(quor_devtools DIRS devtools DEPS quor_core)
