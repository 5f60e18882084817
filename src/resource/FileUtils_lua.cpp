#include "platform/lua/LuaBind.h"
#include "resource/FileUtils.h"

// Byte arrays are Lua strings, so where a text and a bytes overload would
// take the same Lua value only the text one is registered (UnZipFile takes a
// path; Zip of a text is Zip of its bytes).
QUOR_LUA_BINDING(QuorUtilsFileUtils) {
  using Quor::Utils::FileUtils;
  using Bytes = std::vector<std::uint8_t>;
  using Strings = std::vector<std::string>;
  Class<FileUtils>("Quor.Utils.FileUtils")
      .Static("md5", [](const std::string& s) { return FileUtils::md5(s); })
      .Static("md5ForBytes", [](const Bytes& b) { return FileUtils::md5ForBytes(b); })
      .Static("MD5Path", &FileUtils::MD5Path)
      .Static("MD5ToPath", &FileUtils::MD5ToPath)
      .Static("md5file", &FileUtils::md5file)
      .Static("ComputeHash", [](const Bytes& b) { return FileUtils::ComputeHash(b); })
      .Static("GetFileText", [](const std::string& p) { return FileUtils::GetFileText(p); })
      .Static("GetFileText", [](const std::string& p, bool compress) { return FileUtils::GetFileText(p, compress); })
      .Static("Unzip", [](const Bytes& b) { return FileUtils::Unzip(b); })
      .Static("UnzipBytes", [](const Bytes& b) { return FileUtils::UnzipBytes(b); })
      .Static("Zip", [](const std::string& s) { return FileUtils::Zip(std::string_view(s)); })
      .Static("WriteFile", [](const std::string& p, const Bytes& b, bool c) { return FileUtils::WriteFile(p, b, c); })
      .Static("WriteTextFile",
              [](const std::string& p, const std::string& s, bool c) { return FileUtils::WriteTextFile(p, s, c); })
      .Static("fileSize", &FileUtils::fileSize)
      .Static("EnsureHaveDir", &FileUtils::EnsureHaveDir)
      .Static("DeleteFile", &FileUtils::DeleteFile)
      .Static("DeleteDir", &FileUtils::DeleteDir)
      .Static("ClearDir", &FileUtils::ClearDir)
      .Static("EmptyDir", &FileUtils::EmptyDir)
      .Static("ClearFiles", &FileUtils::ClearFiles)
      .Static("CopyFile", &FileUtils::CopyFile)
      .Static("CopyFiles", &FileUtils::CopyFiles)
      .Static("DirectoryCopy", &FileUtils::DirectoryCopy, Defaults(Strings(), false))
      .Static("CopyDir", &FileUtils::CopyDir, Defaults(Strings(), false))
      .Static("IsIgnoreFile", &FileUtils::IsIgnoreFile)
      .Static("GetRelativePath", &FileUtils::GetRelativePath)
      .Static("GetDirectoryFiles", [](const std::string& p) { return FileUtils::GetDirectoryFiles(p); })
      .Static("GetDirectoryFiles",
              [](const std::string& p, const std::string& pattern) { return FileUtils::GetDirectoryFiles(p, pattern); })
      .Static("PackZip", &FileUtils::PackZip)
      .Static("ZipFolder", &FileUtils::ZipFolder)
      .Static("UnZipFile",
              [](const std::string& file, const std::string& out) { return FileUtils::UnZipFile(file, out); })
      .Static("UnZipFile", [](const std::string& file, const std::string& out, const std::string& password) {
        return FileUtils::UnZipFile(file, out, password);
      })
      .Static("CopyAndEncryptBundle", &FileUtils::CopyAndEncryptBundle)
      .Static("FileOffset", &FileUtils::FileOffset);
}
