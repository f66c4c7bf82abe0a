/*
 * Runs the lantern-export binary (its path comes from LANTERN_EXPORT_PATH) through the shell on a
 * stream written from the small test project. It then checks the files the tool writes against
 * what the in-process loader and model compiler produce. SetUp gives each test its own temporary
 * directory, named by process id and test name, and TearDown removes it. WriteStream puts the
 * stream bytes there, and Export runs the tool with its standard error redirected into a file in
 * the same directory. Textures are compared pixel for pixel, meshes by counting OBJ line kinds per
 * model, and a truncated stream checks the one-line error and the exit codes.
 */
#include "demo/authoring/project_source.h"
#include "demo/content/model_compiler.h"
#include "demo/content/project_loader.h"
#include "tests/demo/content/small_project.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <sstream>
#include <sys/wait.h>

namespace lantern {
namespace {

namespace fs = std::filesystem;

// Every test needs SetUp to have run first, because WriteStream and Export both place their files
// inside m_directory.
class ExportContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name in the directory name keep concurrent test processes,
        // and different tests, from sharing files.
        m_directory = fs::temp_directory_path() /
                      ("lantern-export-test-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that had the same process id and test name, so
        // stale outputs cannot make a test pass.
        fs::remove_all(m_directory);
        fs::create_directories(m_directory);
        m_bytes = authoring::WriteProjectStream(test::SmallProject());
    }
    void TearDown() override { fs::remove_all(m_directory); }

    fs::path WriteStream(const std::vector<uint8_t>& bytes) const {
        const fs::path path = m_directory / "stream.bin";
        // The temporary ofstream is destroyed at the end of this statement, which flushes and
        // closes the file before the tool reads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Runs the tool; returns its exit code and leaves its error output in `errors`.
    int Export(const std::string& arguments, std::string& errors) const {
        const fs::path errorFile = m_directory / "errors.txt";
        // Only standard error is captured, through the shell's 2> redirection, and it overwrites
        // errors.txt on every call.
        const std::string command =
            std::string(LANTERN_EXPORT_PATH) + " " + arguments + " 2>" + errorFile.string();
        const int status = std::system(command.c_str());
        std::ifstream in(errorFile);
        // Reads the whole error file; if the file cannot be opened, `errors` ends up empty.
        errors.assign(std::istreambuf_iterator<char>(in), {});
        // std::system returns a POSIX wait status, so the exit code is decoded from it; a tool
        // killed by a signal gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_directory;
    std::vector<uint8_t> m_bytes;
};

// Uses libpng's simplified API; if the header cannot be read it returns an empty vector and leaves
// width and height unchanged.
std::vector<uint8_t> ReadPng(const fs::path& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    // Requesting RGBA makes libpng convert whatever format the file holds, so the bytes can be
    // compared directly with the loaded texture's pixels.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows; the result of the call is not checked, so a
    // failed decode shows up later as a pixel mismatch.
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST_F(ExportContentTest, TexturesAreTheStoredLayersAsPng) {
    const fs::path stream = WriteStream(m_bytes);
    std::string errors;
    ASSERT_EQ(Export("textures " + stream.string() + " " + (m_directory / "out").string(), errors),
              0)
        << errors;
    int width = 0, height = 0;
    // Output files are named by texture id and layer, so this is layer 0 of texture 7.
    const std::vector<uint8_t> first = ReadPng(m_directory / "out" / "tex_7_0.png", width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    TextureWorkspace workspace = CreateTextureWorkspace();
    const LoadResult loaded = LoadProject(m_bytes, workspace, {});
    ASSERT_TRUE(loaded.project);
    EXPECT_EQ(first, FindTexture(loaded.project->textures, 7, 0)->keptPixels);
    // Layer 3 of the same texture must also have been written, which shows that every layer gets
    // exported and not only the first.
    EXPECT_FALSE(ReadPng(m_directory / "out" / "tex_7_3.png", width, height).empty());
}

TEST_F(ExportContentTest, MeshesAreTheCompiledTrianglesAsObj) {
    const fs::path stream = WriteStream(m_bytes);
    std::string errors;
    ASSERT_EQ(Export("meshes " + stream.string() + " " + (m_directory / "out").string(), errors), 0)
        << errors;
    TextureWorkspace workspace = CreateTextureWorkspace();
    const LoadResult loaded = LoadProject(m_bytes, workspace, {});
    ASSERT_TRUE(loaded.project);
    for (Model& model : loaded.project->models) {
        size_t expectedFaces = 0;
        // Only draw items with pass 0 are counted, matching the exporter, which drops the vertices
        // of the environment pass.
        for (const DrawItem& item : BuildDrawItems(model)) {
            expectedFaces += item.pass == 0 ? item.object->mesh.faces.size() : 0;
        }
        std::ifstream obj(m_directory / "out" / ("model_" + std::to_string(model.id) + ".obj"));
        ASSERT_TRUE(obj) << model.id;
        size_t vertices = 0, normals = 0, faces = 0, uvs = 0;
        for (std::string line; std::getline(obj, line);) {
            // rfind with position 0 is a prefix test; the trailing space keeps "v " from also
            // matching "vn " or "vt " lines.
            vertices += line.rfind("v ", 0) == 0;
            normals += line.rfind("vn ", 0) == 0;
            uvs += line.rfind("vt ", 0) == 0;
            faces += line.rfind("f ", 0) == 0;
        }
        EXPECT_EQ(faces, expectedFaces) << model.id;
        // The exporter writes every triangle corner as its own vertex and normal, so there are 3
        // of each per face.
        EXPECT_EQ(vertices, 3 * expectedFaces);
        EXPECT_EQ(normals, vertices);
        // Model 3 has a textured cube drawn twice (by itself and through the group).
        EXPECT_EQ(uvs, model.id == 3 ? 2u * 24 * 3 : 0u);
    }
}

TEST_F(ExportContentTest, MalformedStreamGivesOneLineAndExitCodeOne) {
    // Cutting the stream to its first 40 bytes makes the loader run out of data, and that failure
    // must be reported.
    const std::vector<uint8_t> truncated(m_bytes.begin(), m_bytes.begin() + 40);
    const fs::path stream = WriteStream(truncated);
    for (const char* command : {"textures ", "meshes "}) {
        std::string errors;
        EXPECT_EQ(Export(command + stream.string() + " " + (m_directory / "out").string(), errors),
                  1);
        // Exactly one newline means the tool prints a single error line and nothing more.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("stream ends"), std::string::npos) << errors;
    }
    std::string errors;
    // A stream file that does not exist also gives exit code 1, the same as a malformed one.
    EXPECT_EQ(Export("textures " + (m_directory / "missing.bin").string() + " out", errors), 1);
    // An unknown command is a usage error.
    EXPECT_EQ(Export("polygons", errors), 2);
}

} // namespace
} // namespace lantern
