// A fresh folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace horavox {

// Creates a unique folder under the system temp directory; copying is deleted so that only one
// object removes it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "horavox-test-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer itself, so the pattern must be a writable
        // string.
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code error;
        // Owner permissions are added first so that remove_all can also clear folders a test made
        // unwritable; errors go into error_code, so the destructor never throws.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string ReadFileBytes(const std::string& path) {
    // Binary mode returns the bytes unchanged.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // Truncates any earlier contents of the file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

} // namespace horavox
