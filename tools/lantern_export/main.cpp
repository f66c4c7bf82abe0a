// lantern-export: renders the demo's generated content offline into ordinary files.
#include "tools/lantern_export/export_commands.h"

#include <cstdio>
#include <cstring>
#include <span>

namespace {

struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(std::span<char* const> arguments);
};

// Each entry is both dispatched by main and listed by PrintUsage, so adding a command needs only a
// new row here.
constexpr Subcommand kSubcommands[] = {
    {"song", "song SONG.bin OUT.wav [--seconds S]", lantern::tools::RunSongExport},
};

int PrintUsage() {
    std::fprintf(stderr, "usage:\n");
    for (const Subcommand& command : kSubcommands) {
        std::fprintf(stderr, "  lantern-export %s\n", command.usage);
    }
    // Exit code 2 signals a usage error, separate from the 1 that commands return on failure.
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return PrintUsage();
    }
    for (const Subcommand& command : kSubcommands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            // The span skips the program and subcommand names. For example, "lantern-export song
            // a.bin b.wav" passes {a.bin, b.wav}.
            return command.run(std::span<char* const>(argv + 2, argc - 2));
        }
    }
    return PrintUsage();
}
