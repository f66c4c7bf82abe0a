// lantern-export: renders the demo's generated content offline into ordinary files.
#include "tools/lantern_export/export_commands.h"
#include "tools/lantern_export/export_content.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

namespace {

constexpr int kUsageExitCode = 2;

// The content commands take exactly a stream file and an output folder.
template <int (*Command)(const std::string&, const std::string&)>
int RunWithStreamAndFolder(std::span<char* const> arguments) {
    if (arguments.size() != 2) {
        return kUsageExitCode;
    }
    return Command(arguments[0], arguments[1]);
}

struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(std::span<char* const> arguments);
};

constexpr Subcommand kSubcommands[] = {
    {"song", "song SONG.bin OUT.wav [--seconds S]", lantern::tools::RunSongExport},
    {"textures", "textures STREAM.bin OUTDIR",
     RunWithStreamAndFolder<lantern::tools::RunTexturesCommand>},
    {"meshes", "meshes STREAM.bin OUTDIR", RunWithStreamAndFolder<lantern::tools::RunMeshesCommand>},
};

int PrintUsage() {
    std::fprintf(stderr, "usage:\n");
    for (const Subcommand& command : kSubcommands) {
        std::fprintf(stderr, "  lantern-export %s\n", command.usage);
    }
    return kUsageExitCode;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return PrintUsage();
    }
    for (const Subcommand& command : kSubcommands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            const int result = command.run(std::span<char* const>(argv + 2, argc - 2));
            return result == kUsageExitCode ? PrintUsage() : result;
        }
    }
    return PrintUsage();
}
