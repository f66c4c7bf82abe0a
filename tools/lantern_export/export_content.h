// The content subcommands of lantern-export: stored textures as PNG files and models as
// Wavefront OBJ files, generated from a project stream file without a window.
#pragma once

#include "demo/content/load_hooks.h"
#include "demo/content/project.h"

#include <memory>
#include <string>

namespace lantern::tools {

// `textures STREAM.bin OUTDIR`; returns the process exit code.
int RunTexturesCommand(const std::string& streamPath, const std::string& outputDirectory);

// `meshes STREAM.bin OUTDIR`; returns the process exit code.
int RunMeshesCommand(const std::string& streamPath, const std::string& outputDirectory);

// Reads and loads a project stream file with the text operator's fonts in place; on failure
// prints the one-line error and returns null.
std::unique_ptr<Project> LoadStreamFile(const std::string& path, const LoadHooks& hooks);

} // namespace lantern::tools
