// `lantern-export textures`: every texture that StoreTexture makes, written as the exact
// RGBA layer it would upload, to OUTDIR/tex_<definition id>_<variant>.png.
#include "demo/content/project_loader.h"
#include "demo/platform/font_rasteriser.h"
#include "tools/lantern_export/export_content.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <png.h>

namespace lantern::tools {

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// 8-bit RGBA, rows from the top.
bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int side,
              std::string& error) {
    // The FileCloser closes the file on every return path, including the libpng error path,
    // because the handle is opened before the setjmp point.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path.string();
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return false;
    }
    // libpng reports a failed write by jumping back here with a nonzero result. The structs are
    // then freed and false is returned, and the file is closed when the function returns.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + path.string();
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(side), static_cast<png_uint_32>(side), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < side; ++row) {
        // Each row is side * 4 bytes, so rgba must hold at least side * side * 4 bytes. For
        // example, with side 64, row 2 starts at byte 512.
        png_write_row(png, rgba.data() + static_cast<size_t>(row) * side * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

// Reads the whole stream into memory and loads it with a font rasteriser attached to a fresh
// texture workspace. On failure it prints the loader's error and returns null.
std::unique_ptr<Project> LoadStreamFile(const std::string& path, const LoadHooks& hooks) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "lantern-export: cannot read " << path << '\n';
        return nullptr;
    }
    const std::vector<uint8_t> stream(std::istreambuf_iterator<char>(file), {});
    FontRasteriser fonts;
    TextureWorkspace workspace = CreateTextureWorkspace();
    // The workspace keeps a pointer to a local rasteriser, which is valid only for the LoadProject
    // call below.
    workspace.fonts = &fonts;
    LoadResult result = LoadProject(stream, workspace, hooks);
    if (!result.project) {
        std::cerr << "lantern-export: " << path << ": " << result.error << '\n';
    }
    return std::move(result.project);
}

int RunTexturesCommand(const std::string& streamPath, const std::string& outputDirectory) {
    // Every stored layer in store order; the texture list holds them newest first.
    std::vector<std::vector<uint8_t>> storedLayers;
    LoadHooks hooks;
    hooks.uploadTexture = [&](const TextureImage& layer) {
        storedLayers.emplace_back(layer.Data(), layer.Data() + layer.ByteCount());
        return 0u;
    };
    // The hook writes into storedLayers by reference, so that vector must outlive the load, as it
    // does here.
    const std::unique_ptr<Project> project = LoadStreamFile(streamPath, hooks);
    if (!project) {
        return 1;
    }
    std::error_code created;
    std::filesystem::create_directories(outputDirectory, created);
    const std::vector<Texture>& textures = project->textures;
    // Layer i pairs with the i-th texture counted from the back of the list. For example, with
    // three textures, layer 0 is written with textures[2]. This relies on the list holding at
    // least as many textures as there were uploads.
    for (size_t i = 0; i < storedLayers.size(); ++i) {
        const Texture& texture = textures[textures.size() - 1 - i];
        const std::filesystem::path path = std::filesystem::path(outputDirectory) /
                                           ("tex_" + std::to_string(texture.definitionId) + "_" +
                                            std::to_string(texture.variant) + ".png");
        std::string error;
        // The first failed write stops the loop and returns 1. Files already written stay in
        // place.
        if (!WritePng(path, storedLayers[i], texture.side, error)) {
            std::cerr << "lantern-export: " << error << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace lantern::tools
