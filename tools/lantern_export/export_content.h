// The content subcommands of lantern-export: stored textures as PNG files and models as
// Wavefront OBJ files, generated from a project stream file without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lantern::tools {

// `textures STREAM.bin OUTDIR`; returns the process exit code.
int RunTexturesCommand(const std::string& streamPath, const std::string& outputDirectory);

// `meshes STREAM.bin OUTDIR`; returns the process exit code.
int RunMeshesCommand(const std::string& streamPath, const std::string& outputDirectory);

// The whole file, or nothing with `error` set.
std::optional<std::vector<uint8_t>> ReadStreamFile(const std::string& path, std::string& error);

} // namespace lantern::tools
